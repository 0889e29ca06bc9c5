#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Platform/XPC/Connection.h"
#include "Shared/Messages/XPCServiceProtocol.h"

namespace platform {
class Bundle;
class UserDefaults;
}

namespace sweepora {

/// Why installing the helper failed.
struct HelperInstallError {
    enum class Kind { authorizationDenied, authorizationCanceled, interactionNotAllowed, authorizationFailed, blessFailed };
    Kind kind;
    std::int32_t status = 0;  ///< authorizationFailed: the status
    std::string error;        ///< blessFailed: the system's description

    /// Its code and fixed text in the "XPCService" domain.
    ServiceError serviceError() const;
};

/// Installs the helper as a root job when it is missing, not running or from another version of
/// the product, and records the version that installed it in the broker's defaults. A helper
/// installed for this user and broker that answers with the bundled version counts as current
/// without the record.
class HelperClient {
public:
    HelperClient() = delete;

    /// The helper identifier of the broker's brand; empty for an unknown broker.
    static std::string serviceIdentifier();
    /// The helper identifier of the broker named `brokerIdentifier`; empty for an unknown broker.
    static std::string serviceIdentifier(const std::string& brokerIdentifier);
    /// The version of the helper held in the broker's bundle.
    static std::string bundledHelperVersion();
    /// Nothing on success (the helper is installed, current and running).
    static std::optional<HelperInstallError> installWithPrompts(const std::optional<std::string>& prompt);

    /// The key and value of the installation record, from the broker's information list.
    static std::string recordKey(const platform::Bundle& broker);
    static std::string trimmedVersion(const platform::Bundle& broker);
    /// Whether the installed helper came from this version of the broker: the record holds the
    /// trimmed version (a substring test) and the information list's NeedToInstaller holds "1".
    static bool isCurrent(const std::optional<std::string>& record, const std::string& trimmedVersion,
                          const std::string& needToInstaller);
    /// The helper inside the bundle the broker lies in.
    static std::string bundledHelper(const platform::Bundle& broker, const std::string& identifier);
    /// The application's executable in the bundle the broker lies in.
    static std::string applicationExecutable(const platform::Bundle& broker);
    /// A suspended connection to the installed helper of `label` at `socketPath`; null when that
    /// is not the helper's socket or the socket is not root's.
    static std::shared_ptr<platform::Connection> toInstalledHelper(const std::string& socketPath,
                                                                   const std::string& label);
    /// The privileged half of an install (the program pkexec runs): installs the bundled helper for
    /// this broker. Empty on success.
    static std::string installAsRoot();

private:
    static std::optional<HelperInstallError> authWithRight(const std::string& right, const std::optional<std::string>& prompts);
};

}  // namespace sweepora
