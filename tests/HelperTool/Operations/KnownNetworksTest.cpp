/*
 * Feeds the network reader small connection files and a seen-addresses file in a temporary folder,
 * and checks the map it returns. Names and hardware addresses are the keys, and the value is the
 * index of the connection they came from, so equal indexes tie a name to its addresses. The map is
 * read either directly or through the answer sent to a sink.
 */
#include "HelperTool/Operations/KnownNetworks.h"

#include "RecordingSink.h"
#include "tests/Support/TempDir.h"

#include <gtest/gtest.h>

namespace sweepora {
namespace {

using fakes::RecordingSink;

class KnownNetworksTest : public ::testing::Test {
protected:
    testsupport::TempDir dir;
    // Only the paths are set here; neither exists until a test writes it, which the missing-folder
    // test relies on.
    KnownNetworks networks{{dir / "system-connections", dir / "seen-bssids"}};

    void connection(const std::string& file, const std::string& text) { dir.write("system-connections/" + file, text); }
};

TEST_F(KnownNetworksTest, AnswersNamesAndAddressesGroupedByIndexAndNoSecret) {
    connection("Home.nmconnection",
               "[connection]\nid=Home\nuuid=u-home\ntype=wifi\n\n"
               "[wifi]\nmode=infrastructure\nssid=Home Net\nbssid=AA:BB:CC:00:00:01\n\n"
               "[wifi-security]\nkey-mgmt=wpa-psk\npsk=hunter22\n");
    // The older spelling of the type and section must work as well, and so must a name given as
    // decimal bytes: 79;102;102;105;99;101; reads as "Office".
    connection("Office.nmconnection",
               "[connection]\nuuid=u-office\ntype=802-11-wireless\n"
               "[802-11-wireless]\nssid=79;102;102;105;99;101;\nseen-bssids=11:11:11:11:11:11;\n"
               "[802-1x]\npassword=topsecret\n");
    connection("Wired.nmconnection", "[connection]\nuuid=u-wired\ntype=ethernet\n");
    // A wifi connection without an ssid still uses up an index. Files count in name order, not in
    // the order written here: Home is 0, NoName 1 and Office 2.
    connection("NoName.nmconnection", "[connection]\nuuid=u-none\ntype=wifi\n[wifi]\nmode=infrastructure\n");
    dir.write("seen-bssids", "[seen-bssids]\nu-home=AA:BB:CC:00:00:02,AA:BB:CC:00:00:03,\n");

    Folders expected{{"Home Net", {0}},
                     {"AA:BB:CC:00:00:01", {0}},
                     {"AA:BB:CC:00:00:02", {0}},
                     {"AA:BB:CC:00:00:03", {0}},
                     {"", {1}},
                     {"Office", {2}},
                     {"11:11:11:11:11:11", {2}}};
    auto sink = std::make_shared<RecordingSink>();
    networks.getWIFIInfo(sink, -1);

    auto answer = sink->onlyAnswer();
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->result);
    EXPECT_EQ(answer->moduleIndex, -1);
    EXPECT_EQ(answer->folders, expected);
}

// The name is a map key, so the second "Cafe" replaces 0 with 1, while the address from the first
// file keeps its 0.
TEST_F(KnownNetworksTest, SameNameKeepsTheLaterIndex) {
    connection("a", "[connection]\ntype=wifi\n[wifi]\nssid=Cafe\nbssid=01:01:01:01:01:01\n");
    connection("b", "[connection]\ntype=wifi\n[wifi]\nssid=Cafe\nbssid=02:02:02:02:02:02\n");
    EXPECT_EQ(networks.knownNetworks(),
              (Folders{{"Cafe", {1}}, {"01:01:01:01:01:01", {0}}, {"02:02:02:02:02:02", {1}}}));
}

TEST_F(KnownNetworksTest, MissingFolderGivesAnEmptyAnswer) {
    auto sink = std::make_shared<RecordingSink>();
    networks.getWIFIInfo(sink, -1);
    ASSERT_TRUE(sink->onlyAnswer());
    EXPECT_TRUE(sink->onlyAnswer()->result);
    EXPECT_TRUE(sink->onlyAnswer()->folders.empty());
}

}  // namespace
}  // namespace sweepora
