#pragma once

#include <sys/types.h>

#include <string_view>

namespace platform::LoginAccounts {

/// The overflow account files of unknown owners are given to; no person logs in as it.
inline constexpr uid_t nobody = 65534;

/// The first uid login.defs (`text`) gives a person's account (UID_MIN), 1000 where it gives none.
uid_t firstPersonUid(std::string_view text);
/// The same of the system's /etc/login.defs, read once.
uid_t firstPersonUid();

/// Whether `owner` is the account of a person other than `requester`: any uid from `firstPerson` on
/// but nobody. Those above UID_MAX count too: home-directory managers give people uids there, and
/// container and subordinate ranges hold some person's files. Below it are the system's accounts.
bool isAnotherPersons(uid_t owner, uid_t requester, uid_t firstPerson = firstPersonUid());

}  // namespace platform::LoginAccounts
