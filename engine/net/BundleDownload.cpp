/*
 * Fetches a published content bundle over HTTP(S) into a cache folder and opens it as an
 * AssetBundle once its files match their digests. StartFetch makes or shares a Job, and the Job
 * moves itself along: Begin tries the cache, then the manifest is fetched, then its files one at a
 * time, and Finish writes the marker and opens the bundle. BundleTransfers pumps libcurl after the
 * frame's Update calls and hands each ended transfer to TransferDone, which starts the next step
 * or fails the job. The address, the pinned digest and the cache folders sit in one shared
 * NetSettings, so they must be set before a fetch is started.
 */
#include "engine/net/BundleDownload.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/net/Sha256.h"
#include "engine/scene/Statics.h"
#include "engine/scene/World.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// Limits on what a server may make us hold: the manifest is read into memory, files go to disk.
constexpr std::size_t kManifestLimit = 1 << 20;
constexpr std::uint64_t kFileLimit = 64ull << 20;
// Four files at the full per-file limit of 64 MiB reach this total exactly; ParseManifest refuses
// only what goes beyond it.
constexpr std::uint64_t kBundleLimit = 256ull << 20;
constexpr std::size_t kFileCountLimit = 1024;
constexpr const char* kManifest = "manifest.json";
constexpr const char* kCompleteMarker = "complete";

struct NetSettings {
  std::string address;
  std::string digest;
  fs::path cacheRoot;
  std::vector<fs::path> extraCaches;
  int frameWaitMs = 0;
};
// A function-local static is built on first use, so it is ready even for code that runs while
// other globals are still being initialised.
NetSettings& Settings() {
  static NetSettings s;
  return s;
}

// Assigning a fresh NetSettings drops the cache folders and the frame wait as well as the address
// and digest.
KESTREL_STATICS(BundleDownload) { Settings() = NetSettings{}; }

void ReadBundleSource(const fs::path& root) {
  NetSettings& s = Settings();
  s.address.clear();
  s.digest.clear();
  const fs::path file = root / "bundle.json";
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) return;
  try {
    std::ifstream in(file);
    const nlohmann::json j = nlohmann::json::parse(in);
    s.address = j.at("address").get<std::string>();
    s.digest = j.at("digest").get<std::string>();
  } catch (const std::exception& e) {
    Log::Error(file.string() + ": " + e.what() + "; no content bundle can be fetched");
    // The address may have been read before the digest turned out to be missing, so both are
    // cleared again and no half-read source remains.
    s.address.clear();
    s.digest.clear();
  }
}
// The comma expression registers the hook during static initialisation and then yields true; the
// constant exists only for that side effect.
const bool kSourceHooked = (World::AddContentRootHook(&ReadBundleSource), true);

void CurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// HTTPS, or plain HTTP to this machine's loopback interface; empty when allowed, else why not.
std::string RefusedAddress(const std::string& url) {
  const std::string low = Lower(url);
  if (low.rfind("https://", 0) == 0) return "";
  if (low.rfind("http://", 0) != 0) return "not an HTTP(S) address";
  std::string host = low.substr(7);
  host = host.substr(0, host.find_first_of("/?#"));
  if (const auto at = host.rfind('@'); at != std::string::npos) host = host.substr(at + 1);
  // Tested before the port is cut off, because that cut is made at the first colon and would leave
  // only "[" of this address.
  if (host.rfind("[::1]", 0) == 0) return "";
  host = host.substr(0, host.find(':'));
  // 127.x.y.z written as an address: a name that only starts with "127." is anyone's host.
  const bool loopbackAddress = host.rfind("127.", 0) == 0 && std::count(host.begin(), host.end(), '.') == 3 &&
                               std::all_of(host.begin(), host.end(), [](char c) { return c == '.' || (c >= '0' && c <= '9'); });
  if (host == "localhost" || loopbackAddress) return "";
  return "plain HTTP is allowed only to this machine; use HTTPS";
}

// A manifest entry's file name: one plain path part ending in ".prefab.json", so no file of the
// bundle can land outside its folder or be taken for a marker.
bool BundleFileName(const std::string& name) {
  static const std::string suffix = ".prefab.json";
  // The suffix has 12 characters, so accepted names are 13 to 128 long and have at least one
  // character before it: "a.prefab.json" passes, ".prefab.json" alone does not.
  if (name.size() <= suffix.size() || name.size() > 128) return false;
  if (name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) return false;
  if (name[0] == '.') return false;
  for (char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                    c == '-' || c == '.' || c == '@';
    if (!ok) return false;
  }
  return true;
}

// Upper-case digits are refused because digests are compared as plain strings with the lower-case
// text Sha256 produces.
bool HexDigest(const std::string& s) {
  return s.size() == 64 && std::all_of(s.begin(), s.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

struct FileEntry {
  std::string name;
  std::uint64_t size = 0;
  std::string sha256;
};

// The files of a manifest, or an error text.
std::vector<FileEntry> ParseManifest(const std::string& text, std::string& error) {
  // Both callers compare the text's digest with the pinned one before they parse it. On success
  // `error` is left untouched, so they pass an empty string and read a non-empty one as failure;
  // the returned list is then empty. An empty "files" array is valid.
  std::vector<FileEntry> files;
  try {
    const nlohmann::json j = nlohmann::json::parse(text);
    const nlohmann::json& list = j.at("files");
    if (!list.is_array() || list.size() > kFileCountLimit) throw std::runtime_error("\"files\" is not a short list");
    std::uint64_t total = 0;
    for (const nlohmann::json& f : list) {
      FileEntry e{f.at("name").get<std::string>(), f.at("size").get<std::uint64_t>(), f.at("sha256").get<std::string>()};
      if (!BundleFileName(e.name)) throw std::runtime_error("\"" + e.name + "\" is not a bundle file name");
      if (!HexDigest(e.sha256)) throw std::runtime_error(e.name + " has no SHA-256 digest");
      if (e.size > kFileLimit) throw std::runtime_error(e.name + " is too large");
      for (const FileEntry& other : files)
        if (other.name == e.name) throw std::runtime_error(e.name + " is listed twice");
      // The sum cannot overflow: at most 1024 entries of at most 64 MiB each make 64 GiB, far
      // below the 64-bit range, so checking the total after the loop is enough.
      total += e.size;
      files.push_back(std::move(e));
    }
    if (total > kBundleLimit) throw std::runtime_error("the bundle is too large");
  } catch (const std::exception& e) {
    error = std::string("the manifest is not valid: ") + e.what();
    files.clear();
  }
  return files;
}

// An error, such as a missing file, counts as size 0. NextFile relies on this: without a part file
// it resumes from 0, which is a fresh download.
std::uint64_t FileSize(const fs::path& file) {
  std::error_code ec;
  const auto size = fs::file_size(file, ec);
  return ec ? 0 : size;
}

// The cheap size test comes first, so a file of the wrong length is never hashed. HexOfFile gives
// no value for an unreadable file, and that compares unequal to any digest.
bool FileMatches(const fs::path& file, const FileEntry& e) {
  std::error_code ec;
  if (!fs::is_regular_file(file, ec) || FileSize(file) != e.size) return false;
  return Sha256::HexOfFile(file) == e.sha256;
}

std::string ReadWhole(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// The text goes to a neighbouring .part file that is then renamed over the target, so a write cut
// short does not leave half a file under the real name. The inner scope closes the stream before
// the rename.
bool WriteWhole(const fs::path& file, const std::string& text) {
  const fs::path part = file.string() + ".part";
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) return false;
  }
  std::error_code ec;
  fs::rename(part, file, ec);
  return !ec;
}

class BundleTransfers;

}  // namespace

// ---- one download job, shared by the fetches of one cache folder ----

struct BundleFetch::Job {
  std::string url;
  std::string expected;  // the manifest's pinned digest
  fs::path folder;
  bool useCache = true;

  bool done = false;
  std::string error;
  Ref<AssetBundle> bundle;

  // Filled from a manifest whose digest has matched; `next` indexes it, and the entries before
  // `next` are verified and in place under their final names.
  std::vector<FileEntry> files;
  std::size_t next = 0;           // the file being fetched
  std::uint64_t total = 0;        // bytes of every file
  std::uint64_t finished = 0;     // bytes of files already here
  std::uint64_t current = 0;      // bytes of the file under way
  // Also tells Write and TransferDone what the transfer under way carries: the manifest while
  // false, files[next] once true.
  bool manifestKnown = false;

  // The transfer under way.
  CURL* easy = nullptr;
  // Stays empty when the bundle comes from the cache, so Finish must not write it in that case.
  std::string manifestText;
  std::ofstream out;
  std::uint64_t resumeFrom = 0;
  // True until the first accepted bytes of a file arrive; Write then opens the part file, since
  // only the reply's status tells whether to append or to start over.
  bool firstWrite = true;
  // Set when Write stops a transfer over a size limit. libcurl reports that only as a write error,
  // so TransferDone needs this flag to give the real reason.
  bool tooLarge = false;
  char curlError[CURL_ERROR_SIZE] = {};

  // libcurl holds raw pointers to this job and to its error buffer, so the handle has to be gone
  // before the job's memory is.
  ~Job() { StopTransfer(); }

  void Fail(const std::string& why) {
    StopTransfer();
    error = why;
    done = true;
  }
  void StopTransfer();
  void Begin();
  void StartManifest();
  void NextFile();
  void StartTransfer(const std::string& name);
  void TransferDone(CURLcode result);
  void ManifestArrived();
  void FileArrived();
  void Finish();
  bool LoadCached();
  std::size_t Write(const char* data, std::size_t size);
  // With 30 bytes finished, 20 of the current file and a total of 200 this gives 0.25. The zero
  // test avoids dividing by zero for a bundle without bytes.
  float Progress() const {
    if (done) return 1;
    if (!manifestKnown || total == 0) return 0;
    return static_cast<float>(static_cast<double>(finished + current) / static_cast<double>(total));
  }
};

namespace {

std::size_t WriteCallback(char* data, std::size_t size, std::size_t count, void* job) {
  return static_cast<BundleFetch::Job*>(job)->Write(data, size * count);
}

// The world's transfers, driven after the frame's Update calls.
class BundleTransfers : public System {
 public:
  BundleTransfers() {
    CurlOnce();
    multi_ = curl_multi_init();
  }
  ~BundleTransfers() override {
    for (auto& weak : jobs_)
      if (auto job = weak.lock()) job->StopTransfer();
    curl_multi_cleanup(multi_);
  }
  SystemPhase phase() const override { return SystemPhase::LateScripts; }

  void Add(CURL* easy) { curl_multi_add_handle(multi_, easy); }
  void Remove(CURL* easy) { curl_multi_remove_handle(multi_, easy); }
  void Track(const std::shared_ptr<BundleFetch::Job>& job) { jobs_.push_back(job); }

  // Finished jobs are not shared, so a fetch made after a failure starts a new job and tries
  // again.
  std::shared_ptr<BundleFetch::Job> Running(const fs::path& folder) {
    for (auto& weak : jobs_)
      if (auto job = weak.lock(); job && !job->done && job->folder == folder) return job;
    return nullptr;
  }

  void AfterUpdate() override { Pump(); }

  void Pump() {
    // The list holds weak pointers, so tracking a job does not keep it alive; Dispose depends on
    // this when it counts a job's holders.
    jobs_.erase(std::remove_if(jobs_.begin(), jobs_.end(), [](const auto& w) { return w.expired(); }), jobs_.end());
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(Settings().frameWaitMs);
    for (;;) {
      int running = 0;
      curl_multi_perform(multi_, &running);
      int left = 0;
      while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        BundleFetch::Job* job = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&job));
        // The message is no longer valid once its handle leaves the multi handle, which
        // TransferDone causes through StopTransfer, so the result is copied out first.
        const CURLcode result = msg->data.result;
        if (job) job->TransferDone(result);  // may start the job's next transfer
      }
      // Gets transfers started by TransferDone going and refreshes `running`. Without it the count
      // would predate them, and the loop could return between two files although time was left in
      // the frame.
      curl_multi_perform(multi_, &running);
      if (running == 0) return;
      const auto now = std::chrono::steady_clock::now();
      // With a frame wait of 0 the deadline has already come here, so the loop makes one pass and
      // never reaches the poll.
      if (now >= until) return;
      const int wait = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(until - now).count());
      // The remaining time is cut to whole milliseconds, so 0.4 ms becomes 0; waiting at least 1
      // ms keeps the loop from spinning through that last fraction.
      curl_multi_poll(multi_, nullptr, 0, std::max(1, wait), nullptr);
    }
  }

 private:
  CURLM* multi_ = nullptr;
  std::vector<std::weak_ptr<BundleFetch::Job>> jobs_;
};

// Null when there is no current world; StartFetch and StartTransfer turn that into a failed job.
BundleTransfers* Transfers() {
  World* world = World::Current();
  return world ? &world->GetSystem<BundleTransfers>() : nullptr;
}

}  // namespace

// May be called repeatedly, since the handle is nulled after cleanup. The handle leaves the multi
// handle before it is destroyed, as libcurl requires. Closing the file flushes it, so it can then
// be hashed and renamed.
void BundleFetch::Job::StopTransfer() {
  if (easy) {
    if (BundleTransfers* t = Transfers()) t->Remove(easy);
    curl_easy_cleanup(easy);
    easy = nullptr;
  }
  if (out.is_open()) out.close();
}

// Returning fewer bytes than were passed in makes libcurl abort the transfer. The status is tested
// before any file is opened, so an error reply never truncates a part file kept from earlier.
std::size_t BundleFetch::Job::Write(const char* data, std::size_t size) {
  long status = 0;
  curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
  if (status != 200 && status != 206) return size;  // an error page: dropped, the status fails the transfer
  if (!manifestKnown) {
    if (manifestText.size() + size > kManifestLimit) {
      tooLarge = true;
      return 0;
    }
    manifestText.append(data, size);
    return size;
  }
  const FileEntry& e = files.at(next);
  if (firstWrite) {
    firstWrite = false;
    const fs::path part = folder / (e.name + ".part");
    // A server that sends the whole file again, rather than the rest, starts it over.
    const bool resumed = resumeFrom > 0 && status == 206;
    // With 400 of 1000 bytes on disk, a 206 reply appends the other 600, while a 200 reply
    // truncates the file and counts from 0 again.
    out.open(part, std::ios::binary | (resumed ? std::ios::app : std::ios::trunc));
    if (!resumed) resumeFrom = 0;
    current = resumeFrom;
  }
  if (current + size > e.size) {
    tooLarge = true;
    return 0;
  }
  out.write(data, static_cast<std::streamsize>(size));
  if (!out) return 0;
  current += size;
  return size;
}

void BundleFetch::Job::Begin() {
  // Checked before the cache, so even a complete folder is not served for an address that has no
  // pinned digest.
  if (expected.empty()) return Fail("no published bundle at " + url + " (content/bundle.json names none)");
  if (const std::string why = RefusedAddress(url); !why.empty()) return Fail("refused " + url + ": " + why);
  std::error_code ec;
  // Comes before the reachability test, so a cached bundle opens without a network. LoadCached
  // returns true whenever it has settled the job, also when Finish failed it.
  if (useCache && LoadCached()) return;
  if (Device::internetReachability() == NetworkReachability::NotReachable)
    return Fail("the device is not connected to the internet");
  fs::create_directories(folder, ec);
  if (ec) return Fail("cannot make the cache folder " + folder.string() + ": " + ec.message());
  // Not complete from here on until every file verifies again.
  fs::remove(folder / kCompleteMarker, ec);
  StartManifest();
}

// The marker holds the manifest digest the folder was completed for. It must equal the digest
// expected now, and so must the hash of the stored manifest; then each listed file is hashed
// again. A new pinned digest therefore makes an old cache unusable.
bool BundleFetch::Job::LoadCached() {
  std::error_code ec;
  const fs::path marker = folder / kCompleteMarker;
  if (!fs::is_regular_file(marker, ec)) return false;
  const std::string text = ReadWhole(folder / kManifest);
  std::string why;
  if (ReadWhole(marker) != expected || Sha256::Hex(text) != expected) {
    why = "it is of another version of the bundle";
  } else {
    files = ParseManifest(text, why);
    for (const FileEntry& e : files)
      if (why.empty() && !FileMatches(folder / e.name, e)) why = e.name + " no longer matches its SHA-256";
  }
  if (!why.empty()) {
    Log::Warning("Bundle cache " + folder.string() + " not used: " + why + "; downloading again");
    // The marker goes but the files stay, so NextFile can keep the ones that still match the new
    // manifest.
    fs::remove(marker, ec);
    files.clear();
    return false;
  }
  manifestKnown = true;
  Finish();
  return true;
}

void BundleFetch::Job::StartManifest() {
  manifestText.clear();
  manifestKnown = false;
  next = 0;
  resumeFrom = 0;
  firstWrite = true;
  tooLarge = false;
  StartTransfer(kManifest);
}

// One file of the bundle over one transfer, resumed from `resumeFrom` when it is not 0.
void BundleFetch::Job::StartTransfer(const std::string& name) {
  // The handle carries this job twice: PRIVATE lets Pump find it when the transfer ends, WRITEDATA
  // passes it to WriteCallback.
  easy = curl_easy_init();
  curl_easy_setopt(easy, CURLOPT_URL, (url + "/" + name).c_str());
  curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WriteCallback);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, curlError);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, 15L);
  // A server that goes quiet mid-transfer is given up after half a minute.
  curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, 30L);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  // A redirect is not followed but ends as a failed HTTP status, so a server cannot send the fetch
  // on to an address that RefusedAddress has not checked.
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
  if (resumeFrom > 0) curl_easy_setopt(easy, CURLOPT_RESUME_FROM_LARGE, static_cast<curl_off_t>(resumeFrom));
  if (BundleTransfers* t = Transfers()) t->Add(easy);
  else Fail("no world to download in");
}

// Files already in the folder that match the manifest are skipped and counted as finished, so a
// download broken off after three of five files asks only for the last two. It starts at most one
// transfer and returns; FileArrived calls it again.
void BundleFetch::Job::NextFile() {
  while (next < files.size() && FileMatches(folder / files[next].name, files[next])) {
    finished += files[next].size;
    ++next;
  }
  if (next == files.size()) return Finish();
  const FileEntry& e = files[next];
  const fs::path part = folder / (e.name + ".part");
  resumeFrom = FileSize(part);
  std::error_code ec;
  if (resumeFrom >= e.size) {
    fs::remove(part, ec);  // nothing left to ask for: a bad copy, start it over
    resumeFrom = 0;
  }
  current = resumeFrom;
  firstWrite = true;
  tooLarge = false;
  StartTransfer(e.name);
}

void BundleFetch::Job::TransferDone(CURLcode result) {
  // The status, the name and the error text are read before StopTransfer, which destroys the
  // handle they depend on.
  long status = 0;
  curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
  const std::string what = manifestKnown ? files.at(next).name : std::string(kManifest);
  const std::string curlText = curlError[0] ? std::string(curlError) : std::string(curl_easy_strerror(result));
  const bool large = tooLarge;
  StopTransfer();
  std::error_code ec;
  if (large) {
    if (manifestKnown) fs::remove(folder / (what + ".part"), ec);
    return Fail(what + " is larger than the bundle allows");
  }
  if (status == 416 && manifestKnown) {
    fs::remove(folder / (what + ".part"), ec);  // the part on disk is no prefix of the file: start over next time
    return Fail("the server refused to resume " + what);
  }
  // Apart from the oversized and 416 cases above, the part file is left in place, so a dropped
  // connection can be resumed by a later fetch.
  if (result != CURLE_OK) return Fail(what + ": " + curlText);
  if (status != 200 && status != 206) return Fail(what + ": HTTP status " + std::to_string(status));
  if (!manifestKnown) return ManifestArrived();
  FileArrived();
}

void BundleFetch::Job::ManifestArrived() {
  const std::string digest = Sha256::Hex(manifestText);
  // The digest is checked before parsing, so names and sizes from an unexpected manifest are never
  // looked at.
  if (digest != expected) {
    Log::Error("Bundle " + url + ": the manifest's SHA-256 " + digest + " is not the published " + expected +
               "; the bundle is refused");
    return Fail("the manifest does not match its published digest");
  }
  std::string why;
  files = ParseManifest(manifestText, why);
  if (!why.empty()) return Fail(why);
  total = 0;
  for (const FileEntry& e : files) total += e.size;
  finished = 0;
  current = 0;
  // Must be set before NextFile, or the first file's bytes would be appended to the manifest text.
  manifestKnown = true;
  NextFile();
}

void BundleFetch::Job::FileArrived() {
  const FileEntry& e = files.at(next);
  const fs::path part = folder / (e.name + ".part");
  std::error_code ec;
  // The whole part file is hashed, not just the bytes that arrived now, so a resumed file is also
  // checked over what an earlier fetch left. Only then does it get its final name.
  const auto digest = Sha256::HexOfFile(part);
  if (FileSize(part) != e.size || digest != e.sha256) {
    fs::remove(part, ec);
    Log::Error("Bundle " + url + ": " + e.name + " does not match its SHA-256 in the manifest; the bundle is refused");
    return Fail(e.name + " does not match its SHA-256");
  }
  fs::rename(part, folder / e.name, ec);
  if (ec) return Fail("cannot keep " + e.name + ": " + ec.message());
  finished += e.size;
  current = 0;
  ++next;
  NextFile();
}

void BundleFetch::Job::Finish() {
  std::error_code ec;
  std::map<std::string, std::string> digests;
  for (const FileEntry& e : files) digests[e.name] = e.sha256;
  // A marker still present means LoadCached has just verified the folder, so nothing is rewritten.
  // After a download Begin has removed it, and this block runs.
  if (!fs::is_regular_file(folder / kCompleteMarker, ec)) {
    // What the manifest does not list never stays beside what it does.
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
      const std::string name = entry.path().filename().string();
      if (!digests.count(name)) fs::remove_all(entry.path(), ec);
    }
    // The sweep above also removes an old manifest, so it is written anew here. The marker comes
    // last, and only if the manifest was written, because its presence is what makes LoadCached
    // consider the folder.
    if (!WriteWhole(folder / kManifest, manifestText) || !WriteWhole(folder / kCompleteMarker, expected))
      return Fail("cannot write the cache folder " + folder.string());
  }
  bundle = AssetBundle::LoadVerified(folder, std::move(digests));
  if (!bundle) return Fail("the bundle could not be opened");
  done = true;
}

// ---- settings ----

const std::string& BundleSource::address() { return Settings().address; }
const std::string& BundleSource::digest() { return Settings().digest; }
void BundleSource::Set(const std::string& address, const std::string& digest) {
  Settings().address = address;
  Settings().digest = digest;
}
void BundleSource::SetAddress(const std::string& address) { Settings().address = address; }
std::string BundleSource::DigestFor(const std::string& url) {
  const NetSettings& s = Settings();
  return !url.empty() && url == s.address ? s.digest : std::string();
}

bool Caching::ready() { return !Settings().cacheRoot.empty(); }
void Caching::SetCacheRoot(const fs::path& root) { Settings().cacheRoot = root; }
const fs::path& Caching::cacheRoot() { return Settings().cacheRoot; }
fs::path Caching::FolderFor(const std::string& url, int version) {
  // Version 3 of an address gives 24 hex digits followed by "-v3".
  return Settings().cacheRoot / (Sha256::Hex(url).substr(0, 24) + "-v" + std::to_string(version));
}
void Caching::AddCache(const fs::path& folder) { Settings().extraCaches.push_back(folder); }
// Empties the cache folders but keeps the folders themselves. An entry that cannot be removed
// makes the result false, and the rest are still tried; a root that does not exist is skipped.
bool Caching::ClearCache() {
  bool ok = true;
  std::vector<fs::path> roots = Settings().extraCaches;
  if (!Settings().cacheRoot.empty()) roots.push_back(Settings().cacheRoot);
  for (const fs::path& root : roots) {
    std::error_code ec;
    if (!fs::is_directory(root, ec)) continue;
    for (const auto& entry : fs::directory_iterator(root, ec)) {
      fs::remove_all(entry.path(), ec);
      if (ec) ok = false;
    }
  }
  return ok;
}
void Caching::SetFrameWait(int milliseconds) { Settings().frameWaitMs = std::max(0, milliseconds); }
int Caching::frameWait() { return Settings().frameWaitMs; }

// ---- fetches ----

namespace {
std::shared_ptr<BundleFetch> StartFetch(const std::string& url, int version, bool useCache) {
  const fs::path root = Settings().cacheRoot;
  // "fresh-" cannot collide with a FolderFor name, which starts with 24 hex digits, so a forced
  // download leaves the versioned caches alone.
  const fs::path folder = useCache ? Caching::FolderFor(url, version) : root / ("fresh-" + Sha256::Hex(url).substr(0, 24));
  BundleTransfers* transfers = Transfers();
  if (transfers && !root.empty())
    if (auto running = transfers->Running(folder)) return std::make_shared<BundleFetch>(running);
  auto job = std::make_shared<BundleFetch::Job>();
  job->url = url;
  while (!job->url.empty() && job->url.back() == '/') job->url.pop_back();
  // Looked up with the url as the caller gave it, not with the copy whose trailing slashes were
  // removed.
  job->expected = BundleSource::DigestFor(url);
  job->folder = folder;
  job->useCache = useCache;
  if (!transfers) job->Fail("no world to download in");
  else if (root.empty()) job->Fail("no cache folder is set");
  else {
    if (!useCache) {
      std::error_code ec;
      // Drops finished and partial files alike, so nothing is skipped or resumed. This has to stay
      // after the search for a running job, whose files in the same folder it would otherwise
      // delete.
      fs::remove_all(folder, ec);
    }
    transfers->Track(job);
    // The job may already be done when this returns, from the cache or by failing, so callers can
    // get a finished fetch at once.
    job->Begin();
  }
  return std::make_shared<BundleFetch>(job);
}
}  // namespace

std::shared_ptr<BundleFetch> BundleFetch::LoadFromCacheOrDownload(const std::string& url, int version) {
  return StartFetch(url, version, true);
}
std::shared_ptr<BundleFetch> BundleFetch::Download(const std::string& url) { return StartFetch(url, 0, false); }

BundleFetch::BundleFetch(std::shared_ptr<Job> job) : job_(std::move(job)) {}
BundleFetch::~BundleFetch() { Dispose(); }

// A released fetch counts as done, so a sequence waiting on it does not wait for ever.
bool BundleFetch::isDone() const { return !job_ || job_->done; }
float BundleFetch::progress() const { return job_ ? job_->Progress() : 0.f; }
// While the job runs this is empty. The text of a failed job belongs to the job, so the reference
// must not be kept longer than the fetch.
const std::string& BundleFetch::error() const {
  static const std::string kReleased = "the fetch was released";
  static const std::string kNone;
  if (!job_) return kReleased;
  return job_->done ? job_->error : kNone;
}
AssetBundle* BundleFetch::assetBundle() const {
  return job_ && job_->done && job_->error.empty() ? job_->bundle.get() : nullptr;
}
void BundleFetch::Dispose() {
  // The last holder of a running job stops it; its part file stays for the next fetch to resume.
  if (job_ && job_.use_count() == 1) job_->StopTransfer();
  job_.reset();
}

std::function<bool()> FetchDone(std::shared_ptr<BundleFetch> fetch) {
  // The condition owns a share of the fetch, so the download goes on while something waits on it,
  // even if the caller drops its own pointer. `fetch` must not be null, as it is dereferenced on
  // each call.
  return [fetch = std::move(fetch)] { return fetch->isDone(); };
}

}  // namespace engine
