#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/resources/Resources.h"
#include "engine/scene/Statics.h"
#include "engine/scene/World.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Statics::ResetAll();
    root = fs::temp_directory_path() / ("kestrel_resources_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "localization");
    world = std::make_unique<World>();
    world->SetContentRoot(root);
  }
  void TearDown() override {
    world.reset();
    fs::remove_all(root);
  }
  void Write(const std::string& rel, const std::string& body) { std::ofstream(root / rel, std::ios::binary) << body; }

  fs::path root;
  std::unique_ptr<World> world;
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
  fs::create_directories(root / "localization" / "Folder.txt");  // a folder is no resource
  EXPECT_EQ(Resources::Load<TextAsset>("localization/Folder"), nullptr);
}

TEST(ResourcesContentTest, ShippedLanguagesLoadFromTheSourceContent) {
  Statics::ResetAll();
  World world;
  auto* english = Resources::Load<TextAsset>("localization/English");
  ASSERT_NE(english, nullptr);
  EXPECT_NE(english->text.find("headshoot1"), std::string::npos);
}

}  // namespace
