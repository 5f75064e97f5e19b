// The data folder the build makes for the device root: the catalogue from
// the Bright Star Catalogue and the IAU star names.

#include "sky/star_catalog.h"
#include "sky/star_names.h"

#include "platform/kernel/device_storage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// Device paths, which resolve below the root that the fixture sets.
constexpr const WCHAR* kCatalogue = u"\\Program Files\\Tarq Tech.\\Pelmora\\Data\\stars7.dat";
constexpr const WCHAR* kNames = u"\\Program Files\\Tarq Tech.\\Pelmora\\Data\\star_names.txt";

class StarDataFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::path root = std::filesystem::path(PELMORA_BINARY_DIR) / "device-root";
        // If the folder has not been built, this fatal failure skips the test body, so the tests
        // do not report misleading load errors.
        ASSERT_TRUE(std::filesystem::exists(root)) << root << " is made by the device_root target";
        platform::kernel::set_device_root(root);
    }
    // The root is global to the process, so it is cleared to keep later tests from reading the
    // built folder.
    void TearDown() override { platform::kernel::set_device_root({}); }
};

TEST_F(StarDataFolder, TheCatalogueHoldsEveryStarBrightestFirst)
{
    CStarCatalog catalog;
    ASSERT_EQ(catalog.LoadBinary(kCatalogue), 1);
    CStarTable* stars = catalog.FilterByMagnitude(10.0);
    ASSERT_NE(stars, nullptr);
    ASSERT_EQ(stars->GetCount(), 9096);

    WCHAR designation[11];
    WCHAR hr[5];
    double v = 0, ra = 0, dec = 0, bv = 0;
    // GetRecord reads at the cursor, so this makes sure that the first, brightest star is read.
    stars->Rewind();
    stars->GetRecord(&v, &ra, &dec, designation, hr, &bv);
    EXPECT_EQ(std::u16string(hr), u"2491");
    EXPECT_EQ(std::u16string(designation), u"  9Alp CMa");
    EXPECT_EQ(v, -1.46);
    EXPECT_EQ(bv, 0.0);
    // 06 45 08.9, -16 42 58 (J2000).
    EXPECT_NEAR(ra, (6 + 45 / 60.0 + 8.9 / 3600) * 15 * 0.017453292519943295, 1e-12);
    // The minus stands outside the sum because it applies to minutes and seconds too. A tolerance
    // is needed since the text importer's angle constants differ slightly from the pi/180 used
    // here.
    EXPECT_NEAR(dec, -(16 + 42 / 60.0 + 58 / 3600.0) * 0.017453292519943295, 1e-12);

    // No accepted record is below -100, so the first comparison holds.
    double previous = -100;
    int vega = -1;
    for (int i = 0; i < stars->GetCount(); ++i) {
        stars->SetCursor(i);
        stars->GetValue(CStarTable::kMagnitude, &v);
        // Equal magnitudes are allowed, since many stars share a value.
        EXPECT_LE(previous, v) << i;
        previous = v;
        // GetHr reads the record at the cursor set above. The index is kept because the loop moves
        // on before the designation is checked.
        if (std::u16string(stars->GetHr()) == u"7001")
            vega = i;
    }
    EXPECT_GE(vega, 0);
    stars->SetCursor(vega);
    EXPECT_EQ(std::u16string(stars->GetDesignation()), u"  3Alp Lyr");
}

TEST_F(StarDataFolder, TheNamesAreTheIauNamesByHrNumber)
{
    CStarNames names;
    ASSERT_EQ(names.Load(kNames), 1);
    EXPECT_EQ(names.GetCount(), 333);
    EXPECT_EQ(std::u16string(names.FindByHR(7001)), u"Vega");
    EXPECT_EQ(std::u16string(names.FindByHR(2061)), u"Betelgeuse");
    EXPECT_EQ(std::u16string(names.FindByHR(2491)), u"Sirius");
    // A name of two words must survive whole, here and in the reverse lookup below, which returns
    // the HR number.
    EXPECT_EQ(std::u16string(names.FindByHR(4375)), u"Alula Australis");
    EXPECT_EQ(names.FindByName(u"Cor Caroli"), 4915);
}

} // namespace
