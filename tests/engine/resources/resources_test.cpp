/*
 * Checks how text assets are found and read: a path without its extension is looked up under the
 * content folder, and anything that is not a readable file there gives null. The fixture writes
 * its own files, while the last test reads the shipped content.
 */
#include <gtest/gtest.h>


#include <filesystem>
#include <memory>

#include "engine/resources/Resources.h"
#include "engine/scene/World.h"
#include "support/TestWorld.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

class ResourcesTest : public ::testing::Test {
 protected:
  void Write(const std::string& rel, const std::string& body) { w.WriteFile(rel, body); }

  testing_support::TestWorld w;
};

TEST_F(ResourcesTest, TextResourceIsLoadedByPathWithoutExtension) {
  Write("localization/English.txt", "\xEF\xBB\xBFhello=Hello\r\n");
  auto* text = Resources::Load<TextAsset>("localization/English");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text, "hello=Hello\r\n");  // byte-order mark dropped, line ends kept
  EXPECT_EQ(text->GetName(), "English");
}

TEST_F(ResourcesTest, MissingResourcesAreAbsent) {
  EXPECT_EQ(Resources::Load<TextAsset>("localization/Klingon"), nullptr);
  EXPECT_EQ(Resources::Load<TextAsset>(""), nullptr);
  // The folder's name ends in .txt, so a check for mere existence would accept it.
  fs::create_directories(w.UseTempContent() / "localization" / "Folder.txt");  // a folder is no resource
  EXPECT_EQ(Resources::Load<TextAsset>("localization/Folder"), nullptr);
}

TEST(ResourcesContentTest, ShippedLanguagesLoadFromTheSourceContent) {
  // No file is written here, so the world keeps its default content folder.
  testing_support::TestWorld w;
  auto* english = Resources::Load<TextAsset>("localization/English");
  ASSERT_NE(english, nullptr);
  EXPECT_NE(english->text.find("headshoot1"), std::string::npos);
}

}  // namespace
