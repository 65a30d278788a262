/*
 * Tests that source colouring reads as on unless the ColourSource value is 0: a missing value or
 * other text such as yes counts as on, the setter writes 1 or 0, and the key name matches
 * regardless of case.
 */
#include <gtest/gtest.h>

#include "document/memory_settings_store.h"
#include "prefs/source_colouring_setting.h"

namespace tessalin::prefs {
namespace {

TEST(SourceColouringSetting, OnUnlessTheValueSaysOff) {
    document::MemorySettingsStore settings;
    EXPECT_TRUE(sourceColouringOn(settings)) << "on when the value is missing";
    setSourceColouringOn(settings, false);
    EXPECT_EQ(settings.value("ColourSource"), "0");
    EXPECT_FALSE(sourceColouringOn(settings));
    setSourceColouringOn(settings, true);
    EXPECT_EQ(settings.value("ColourSource"), "1");
    EXPECT_TRUE(sourceColouringOn(settings));
    settings.setValue("colourSOURCE", "0");
    EXPECT_FALSE(sourceColouringOn(settings));
    settings.setValue("ColourSource", "yes");
    EXPECT_TRUE(sourceColouringOn(settings));
}

}  // namespace
}  // namespace tessalin::prefs
