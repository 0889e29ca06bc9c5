#include <gtest/gtest.h>

#include "App/Service/WiFi/WIFIInfos.h"

namespace {

using sweepora::WiFiEntryKind;
using sweepora::WIFIInfos;

TEST(WiFiModel, HoldsTheGivenEntriesAndTwoHeaders) {
    auto entry = std::make_shared<WIFIInfos::wifiCateogry>("Home", "p", true, "aa", WiFiEntryKind::cached);
    WIFIInfos model({entry, entry});
    ASSERT_EQ(model.wifiCategory.size(), 2u);
    EXPECT_EQ(model.wifiCategory[0], entry);
    EXPECT_FALSE(entry->isConnect);
    ASSERT_EQ(model.headWIFICateogry.size(), 2u);
    EXPECT_EQ(model.headWIFICateogry[0]->ssid, "Nearby WiFi");
    EXPECT_EQ(model.headWIFICateogry[1]->ssid, "History WiFi");
    EXPECT_EQ(model.headWIFICateogry[1]->kind, WiFiEntryKind::header);
    EXPECT_TRUE(model.plistCategory.empty() && model.nearybyWIFICategory.empty() && model.historyWIFICategory.empty());
}

}  // namespace
