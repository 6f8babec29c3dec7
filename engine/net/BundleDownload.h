#pragma once
// The content bundle's download over HTTP(S) with its cache.
//
// A published bundle is a folder on a server: `ADDRESS/manifest.json` lists every file with its
// size and SHA-256, `ADDRESS/NAME` serves each file. The manifest's own SHA-256 is pinned in
// content/bundle.json (with the address), so nothing the server sends is used before it matches:
// the manifest against the pinned digest, each file against the manifest. A fetch keeps its files
// in a cache folder under the data folder, one per address and cache version; a file cut short
// stays there as NAME.part and the next fetch asks for the rest (or starts it again when the
// server will not resume). A folder counts as complete only once its marker is written, which
// happens after every file has been verified. Only plain HTTPS is spoken, except to the loopback
// interface (local servers in tests).
//
// Transfers run on the main thread, driven once per frame by the world; fetches of one address
// and version made while one runs share it.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/net/AssetBundle.h"

namespace engine {

// Where the bundle is published and the digest its manifest must have. Read from content/bundle.json
// ({ "address": ..., "digest": ... }) whenever a world's content root is set.
class BundleSource {
 public:
  static const std::string& address();
  static const std::string& digest();
  static void Set(const std::string& address, const std::string& digest);
  // Another address for the same bundle (a mirror, a local server); the pinned digest stays.
  static void SetAddress(const std::string& address);
  // The manifest digest a fetch of `url` must see; empty for an address we publish nothing at.
  static std::string DigestFor(const std::string& url);
};

// The download cache and its settings.
class Caching {
 public:
  // Always ready once a cache folder is set.
  static bool ready();
  static void SetCacheRoot(const std::filesystem::path& root);
  static const std::filesystem::path& cacheRoot();
  // The cache folder of one address and cache version (a digest of both, so any address is a
  // plain folder name).
  static std::filesystem::path FolderFor(const std::string& url, int version);
  // Extra cache folders; ClearCache empties them too.
  static void AddCache(const std::filesystem::path& folder);
  // Removes every cached bundle; false when a folder could not be removed.
  static bool ClearCache();
  // How long one frame may wait for the network while a transfer runs, in milliseconds. Runs on a
  // virtual clock wait, so a download takes frames in step with its real time; 0 never waits.
  static void SetFrameWait(int milliseconds);
  static int frameWait();
};

class BundleFetch {
 public:
  // A fetch of the bundle published at `url`, served from the cache of `version` when it is
  // there and still verifies.
  static std::shared_ptr<BundleFetch> LoadFromCacheOrDownload(const std::string& url, int version);
  // A fetch that ignores what is cached and downloads everything again.
  static std::shared_ptr<BundleFetch> Download(const std::string& url);

  ~BundleFetch();

  bool isDone() const;
  // 0 to 1: the share of the bundle's bytes that are here (1 once done, also on failure).
  float progress() const;
  // Empty unless the fetch failed.
  const std::string& error() const;
  // The verified bundle once done without an error; null otherwise.
  AssetBundle* assetBundle() const;
  // Lets the fetch go; a transfer nobody else waits for is stopped (its partial file is kept).
  void Dispose();

  struct Job;
  explicit BundleFetch(std::shared_ptr<Job> job);

 private:
  std::shared_ptr<Job> job_;
};

// A wait condition for sequences: true once the fetch is done. Made here rather than as a lambda
// inside a sequence, where the compiler mishandles captured locals.
std::function<bool()> FetchDone(std::shared_ptr<BundleFetch> fetch);

}  // namespace engine
