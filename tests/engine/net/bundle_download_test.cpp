// The content bundle's download from a real local server: progress and the verified bundle, the
// cache by address and version, a server that drops the connection part way (the next fetch
// resumes), wrong digests, refused addresses and manifests, an unreachable server and an offline
// device.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/device/Device.h"
#include "engine/net/BundleDownload.h"
#include "engine/net/Sha256.h"
#include "support/BundleServer.h"
#include "support/TestWorld.h"

namespace engine {
namespace {
namespace fs = std::filesystem;
using testing_support::BundleServer;

// A published bundle of two assets, the second large enough to arrive in many pieces.
class BundleDownloadTest : public ::testing::Test {
 protected:
  // The order matters: each Publish adds to files_, WriteManifest hashes the finished list, and
  // only then can BundleSource be given the digest that the downloaded manifest must match. The
  // temporary content folder belongs to w_, so every test starts with an empty cache and its own
  // server.
  void SetUp() override {
    root_ = w_.UseTempContent();
    published_ = root_ / "published";
    fs::create_directories(published_);
    Publish("arms@sten.prefab.json", R"({ "name": "arms@sten", "children": [ { "name": "Hands" } ] })");
    std::string big = R"({ "name": "2_level21_objective", "children": [ )";
    // The raw string stops inside the child's name and the last piece closes the quote: i = 0
    // gives { "name": "Part 0" }, and later children get a comma in front. The 400 children come
    // to about 9.5 kB.
    for (int i = 0; i < 400; ++i) big += std::string(i ? ", " : "") + R"({ "name": "Part )" + std::to_string(i) + "\" }";
    Publish("2_level21_objective.prefab.json", big + " ] }");
    WriteManifest();
    server_ = std::make_unique<BundleServer>(published_);
    BundleSource::Set(server_->address(), manifestDigest_);
    Caching::SetCacheRoot(root_ / "data" / "bundles");
    Caching::SetFrameWait(20);
    w_.world().CreateScene("MainMenu");
  }

  // Writes the file and notes its size and digest for the manifest. Binary mode keeps the bytes on
  // disk equal to the text that is hashed, where newline translation would make them differ. The
  // entry is not served until WriteManifest runs again.
  void Publish(const std::string& name, const std::string& text) {
    std::ofstream(published_ / name, std::ios::binary) << text;
    files_.push_back({{"name", name}, {"size", text.size()}, {"sha256", Sha256::Hex(text)}});
  }
  // Hashes exactly the text it writes. A test that calls this again must also call
  // BundleSource::Set, since the digest pinned before belongs to the old manifest.
  void WriteManifest() {
    const std::string text = nlohmann::json{{"files", files_}}.dump(1);
    std::ofstream(published_ / "manifest.json", std::ios::binary) << text;
    manifestDigest_ = Sha256::Hex(text);
  }

  // Frames until the fetch is done (at most ten seconds of real time); the progress of each.
  std::vector<float> Run(BundleFetch& fetch) {
    std::vector<float> seen;
    // The deadline is in real time because the server answers in real time, while the frames
    // stepped here are simulated. Without it a stuck fetch would hang the test run.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!fetch.isDone() && std::chrono::steady_clock::now() < until) {
      w_.StepFrames(1);
      seen.push_back(fetch.progress());
    }
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value.
    EXPECT_TRUE(fetch.isDone()) << "the fetch never ended";
    return seen;
  }
  // Counts since the server started, not since the last fetch, so expectations within one test add
  // up. The comparison adds 1 for a request whose path is exactly the name.
  std::size_t RequestsFor(const std::string& name) const {
    std::size_t n = 0;
    for (const auto& r : server_->requests()) n += r.path == name;
    return n;
  }

  testing_support::TestWorld w_;
  fs::path root_, published_;
  // Entries stay in the order of publishing: index 0 is the small prefab and index 1 the large
  // one, whose size the resume test reads.
  nlohmann::json files_ = nlohmann::json::array();
  std::string manifestDigest_;
  // Declared last so that it is destroyed first, before the world whose temporary folder holds the
  // files it serves.
  std::unique_ptr<BundleServer> server_;
};

TEST_F(BundleDownloadTest, DownloadsWithRisingProgressAndGivesTheVerifiedBundle) {
  // Slows the transfer so that frames can fall in the middle of it; at full speed the download
  // could finish between two frames and leave no partial progress to see.
  server_->Trickle(512, std::chrono::milliseconds(2));
  auto fetch = BundleFetch::LoadFromCacheOrDownload(BundleSource::address(), 0);
  EXPECT_FALSE(fetch->isDone());
  EXPECT_EQ(fetch->assetBundle(), nullptr) << "nothing before it is verified";
  const std::vector<float> seen = Run(*fetch);
  EXPECT_EQ(fetch->error(), "");
  ASSERT_NE(fetch->assetBundle(), nullptr);
  EXPECT_FLOAT_EQ(fetch->progress(), 1.f);
  // Rising progress alone would also accept a jump from 0 straight to 1, so one value strictly
  // between them is required as well.
  bool between = false;
  for (std::size_t i = 0; i < seen.size(); ++i) {
    between = between || (seen[i] > 0 && seen[i] < 1);
    // The first value has nothing before it, and i - 1 would wrap around for an unsigned zero.
    if (i) {
      EXPECT_GE(seen[i], seen[i - 1]) << "progress never goes back";
    }
  }
  EXPECT_TRUE(between) << "some frame saw the download part way";
  // Assets are asked for by file name without the .prefab.json ending.
  GameObject* model = fetch->assetBundle()->LoadAsset("arms@sten");
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->transform()->GetChild(0)->GetName(), "Hands");
  EXPECT_EQ(fetch->assetBundle()->LoadAsset("manifest"), nullptr) << "only the manifest's files are assets";
  EXPECT_TRUE(w_.Errors().empty());
}

TEST_F(BundleDownloadTest, TheCacheServesTheSameVersionWithoutTheNetworkAndAnotherVersionDownloadsAgain) {
  auto first = BundleFetch::LoadFromCacheOrDownload(BundleSource::address(), 0);
  Run(*first);
  ASSERT_NE(first->assetBundle(), nullptr);
  // Taken after the first download, so any request made for the cached fetch would show as a
  // difference.
  const std::size_t requests = server_->requests().size();

  // Being offline makes the cache prove itself: a fetch that still needed the network would fail
  // here.
  Device::SetInternetReachability(NetworkReachability::NotReachable);
  auto cached = BundleFetch::LoadFromCacheOrDownload(BundleSource::address(), 0);
  EXPECT_TRUE(cached->isDone()) << "a cache hit is done at once";
  ASSERT_NE(cached->assetBundle(), nullptr) << cached->error();
  EXPECT_NE(cached->assetBundle()->LoadAsset("2_level21_objective"), nullptr);
  EXPECT_EQ(server_->requests().size(), requests);

  Device::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
  auto other = BundleFetch::LoadFromCacheOrDownload(BundleSource::address(), 1);
  Run(*other);
  ASSERT_NE(other->assetBundle(), nullptr);
  // One request from the version 0 download and one from version 1; the cache hit in between added
  // none.
  EXPECT_EQ(RequestsFor("arms@sten.prefab.json"), 2u) << "version 1 has its own cache folder";
  EXPECT_NE(Caching::FolderFor(BundleSource::address(), 0), Caching::FolderFor(BundleSource::address(), 1));

  // A cached file changed on disk is not served: the bundle downloads again.
  std::ofstream(Caching::FolderFor(BundleSource::address(), 0) / "arms@sten.prefab.json", std::ios::app) << " ";
  // The appended space leaves the prefab valid JSON, so parsing would not notice the change; the
  // file's size and digest no longer match the manifest.
  auto again = BundleFetch::LoadFromCacheOrDownload(BundleSource::address(), 0);
  Run(*again);
  ASSERT_NE(again->assetBundle(), nullptr) << again->error();
  EXPECT_EQ(RequestsFor("arms@sten.prefab.json"), 3u);
}

TEST_F(BundleDownloadTest, AServerThatStopsMidTransferFailsTheFetchAndTheNextOneResumes) {
  const std::string name = "2_level21_objective.prefab.json";
  const std::size_t size = files_[1]["size"];
  // Half of the large file is sent before the connection drops, so the small file listed before it
  // has already had its turn.
  server_->CutOnce(name, size / 2);
  auto cut = BundleFetch::LoadFromCacheOrDownload(BundleSource::address(), 0);
  Run(*cut);
  EXPECT_NE(cut->error(), "");
  EXPECT_EQ(cut->assetBundle(), nullptr);
  const fs::path folder = Caching::FolderFor(BundleSource::address(), 0);
  EXPECT_FALSE(fs::exists(folder / "complete")) << "a partial download never counts as complete";
  EXPECT_FALSE(fs::exists(folder / name));
  ASSERT_TRUE(fs::exists(folder / (name + ".part")));
  // Read before the second fetch, which goes on from this partial file. The test asks for more
  // than zero bytes, not for exactly the half that was sent.
  const std::size_t kept = fs::file_size(folder / (name + ".part"));
  EXPECT_GT(kept, 0u);

  auto resumed = BundleFetch::LoadFromCacheOrDownload(BundleSource::address(), 0);
  Run(*resumed);
  ASSERT_NE(resumed->assetBundle(), nullptr) << resumed->error();
  // The range is open-ended and starts at the first byte not yet held: with 4769 bytes kept,
  // numbered 0 to 4768, the header reads bytes=4769-.
  EXPECT_EQ(server_->requests().back().range, "bytes=" + std::to_string(kept) + "-");
  // Loading the asset shows that the kept and the resumed parts join into one readable file.
  EXPECT_NE(resumed->assetBundle()->LoadAsset("2_level21_objective"), nullptr);
  EXPECT_TRUE(fs::exists(folder / "complete"));
}

TEST_F(BundleDownloadTest, ContentThatDoesNotMatchItsDigestIsRefusedAndNeverLoaded) {
  struct Case {
    const char* what;
    bool wrongFile;      // a file differs from its manifest digest
    bool wrongPinned;    // the manifest differs from the pinned digest
  };
  for (const Case& c : {Case{"a file", true, false}, Case{"the manifest", false, true}}) {
    SCOPED_TRACE(c.what);
    // Logs and cache are cleared for each case, so neither an error line nor a file left by the
    // first can decide the second.
    w_.ClearLogs();
    Caching::ClearCache();
    // The manifest keeps the digest of the original text, so the file no longer matches it. The
    // replacement is still being served in the second case, but there the manifest fails first and
    // the file is never requested.
    if (c.wrongFile) server_->Replace("arms@sten.prefab.json", R"({ "name": "arms@sten", "children": [] })");
    BundleSource::Set(server_->address(), c.wrongPinned ? std::string(64, '0') : manifestDigest_);
    const std::size_t before = server_->requests().size();
    auto fetch = BundleFetch::LoadFromCacheOrDownload(BundleSource::address(), 0);
    Run(*fetch);
    EXPECT_NE(fetch->error(), "");
    EXPECT_EQ(fetch->assetBundle(), nullptr);
    EXPECT_FALSE(w_.Errors().empty()) << "a failed verification is an error line";
    const fs::path folder = Caching::FolderFor(BundleSource::address(), 0);
    EXPECT_FALSE(fs::exists(folder / "complete"));
    EXPECT_FALSE(fs::exists(folder / "arms@sten.prefab.json"));
    // Unlike a transfer that was cut, content with a wrong digest leaves no partial file; a later
    // fetch would otherwise resume from the bad bytes.
    EXPECT_FALSE(fs::exists(folder / "arms@sten.prefab.json.part"));
    if (c.wrongPinned) {
      // The one request is for the manifest itself.
      EXPECT_EQ(server_->requests().size(), before + 1) << "no file is asked for";
    }
  }
}

TEST_F(BundleDownloadTest, RefusedAddressesManifestsAndUnreachableServersFailWithoutABundle) {
  struct Case {
    const char* what;
    std::string address;
    std::string manifest;  // served in place of the real one when not empty
    bool offline;
  };
  // The name climbs out of the download folder with "../", while the rest of the entry has the
  // usual fields.
  const std::string escape = nlohmann::json{{"files", {{{"name", "../outside.prefab.json"}, {"size", 2},
                                                        {"sha256", std::string(64, 'a')}}}}}.dump();
  const Case cases[] = {
      {"plain HTTP away from this machine", "http://content.example/bundle", "", false},
      {"plain HTTP to a name that only looks like a loopback address", "http://127.0.0.1.example/bundle", "", false},
      {"not HTTP at all", "file:///etc", "", false},
      {"a file name that leaves the folder", server_->address(), escape, false},
      {"a server that is not there", "http://127.0.0.1:9/bundle", "", false},
      {"an offline device", server_->address(), "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (!c.manifest.empty()) server_->Replace("manifest.json", c.manifest);
    // A replaced manifest is pinned by its own digest, so it passes that check and the fetch has
    // to fail on the file name inside it.
    BundleSource::Set(c.address, c.manifest.empty() ? manifestDigest_ : Sha256::Hex(c.manifest));
    // Set both ways in every case, so no row inherits the state of the one before.
    Device::SetInternetReachability(c.offline ? NetworkReachability::NotReachable
                                              : NetworkReachability::ReachableViaLocalAreaNetwork);
    const std::size_t before = server_->requests().size();
    auto fetch = BundleFetch::LoadFromCacheOrDownload(c.address, 0);
    Run(*fetch);
    EXPECT_NE(fetch->error(), "");
    // An address refused as such is never even tried.
    const bool refusedAddress = c.address.rfind("file:", 0) == 0 ||
                                (c.address.rfind("http://", 0) == 0 && c.address.find("127.0.0.1:") == std::string::npos);
    if (refusedAddress) {
      // rfind with position 0 can match only at the start, which makes this a test for the prefix.
      EXPECT_EQ(fetch->error().rfind("refused ", 0), 0u) << fetch->error();
    }
    EXPECT_EQ(fetch->assetBundle(), nullptr);
    EXPECT_FALSE(fs::exists(root_ / "data" / "outside.prefab.json"));
    if (c.offline) {
      EXPECT_EQ(server_->requests().size(), before);
    }
  }
  // An address nothing is published at has no digest to check against: never fetched.
  BundleSource::Set(server_->address(), manifestDigest_);
  // The last case left the device offline, which would be a second reason for the next fetch to
  // fail.
  Device::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
  auto unknown = BundleFetch::LoadFromCacheOrDownload(server_->address() + "/../other", 0);
  EXPECT_TRUE(unknown->isDone());
  EXPECT_NE(unknown->error(), "");
}

TEST_F(BundleDownloadTest, ADownloadedAssetIsDataOnly) {
  struct Case {
    const char* name;
    const char* json;
    bool loads;
  };
  const Case cases[] = {
      {"shape", R"({ "name": "shape", "components": [ { "type": "MeshFilter", "fields": { "mesh": "Cube" } },
                                                     { "type": "MeshRenderer" }, { "type": "BoxCollider" } ] })", true},
      {"behaviour", R"({ "name": "behaviour", "children": [ { "name": "x", "components": [ { "type": "AudioSource" } ] } ] })",
       false},
      {"placed", R"({ "name": "placed", "children": [ { "prefab": "soldiers/EnemySoldier" } ] })", false},
  };
  // These join the two files from SetUp, so the manifest now lists five and has a new digest,
  // which must be pinned again below.
  for (const Case& c : cases) Publish(std::string(c.name) + ".prefab.json", c.json);
  WriteManifest();
  BundleSource::Set(server_->address(), manifestDigest_);
  auto fetch = BundleFetch::LoadFromCacheOrDownload(BundleSource::address(), 0);
  Run(*fetch);
  ASSERT_NE(fetch->assetBundle(), nullptr) << fetch->error();
  // The download itself succeeds for the whole bundle; refusal comes per asset, on loading. The
  // AudioSource sits on a child, so looking at the root's components alone would miss it.
  for (const Case& c : cases) {
    w_.ClearLogs();
    EXPECT_EQ(fetch->assetBundle()->LoadAsset(c.name) != nullptr, c.loads) << c.name;
    // A refused asset must log an error and an accepted one must not. Clearing the logs first
    // keeps one case's error out of the next.
    EXPECT_EQ(w_.Errors().empty(), c.loads) << c.name;
  }
}

TEST_F(BundleDownloadTest, FetchesOfOneFolderShareATransferAndAReleasedFetchReadsAsFailed) {
  auto a = BundleFetch::LoadFromCacheOrDownload(BundleSource::address(), 0);
  auto b = BundleFetch::LoadFromCacheOrDownload(BundleSource::address(), 0);
  // Only the first fetch is waited for; the second must be done as well, because both started
  // before any frame ran and follow the same transfer.
  Run(*a);
  EXPECT_TRUE(b->isDone());
  ASSERT_NE(b->assetBundle(), nullptr);
  EXPECT_EQ(a->assetBundle(), b->assetBundle());
  EXPECT_EQ(RequestsFor("manifest.json"), 1u);
  b->Dispose();
  EXPECT_EQ(b->assetBundle(), nullptr);
  EXPECT_NE(b->error(), "");
}

}  // namespace
}  // namespace engine
