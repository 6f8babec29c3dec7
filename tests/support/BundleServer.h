#pragma once
// A local HTTP server for content-bundle tests: serves the files of a folder under /bundle, logs
// each request (path and Range header), and can misbehave on purpose: drop the connection part
// way through a file, serve other bytes for a file, or trickle its answers so a download takes
// many frames.
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

class BundleServer {
 public:
  struct Request {
    std::string path;
    std::string range;
  };

  explicit BundleServer(std::filesystem::path folder) : folder_(std::move(folder)) {
    server_.Get(R"(/bundle/([A-Za-z0-9_@.\-]+))", [this](const httplib::Request& req, httplib::Response& res) {
      Serve(req, res);
    });
    // One request a connection, so stopping never waits for a client's idle connection.
    server_.set_keep_alive_max_count(1);
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~BundleServer() { Stop(); }
  BundleServer(const BundleServer&) = delete;
  BundleServer& operator=(const BundleServer&) = delete;

  std::string address() const { return "http://127.0.0.1:" + std::to_string(port_) + "/bundle"; }
  int port() const { return port_; }

  // The next answer for `file` sends only its first `bytes` and then drops the connection.
  void CutOnce(const std::string& file, std::size_t bytes) {
    std::lock_guard<std::mutex> lock(mutex_);
    cuts_[file] = bytes;
  }
  // `file` is answered with these bytes from now on.
  void Replace(const std::string& file, const std::string& bytes) {
    std::lock_guard<std::mutex> lock(mutex_);
    replaced_[file] = bytes;
  }
  // Answers go out in pieces of `bytes`, a pause of `pause` after each.
  void Trickle(std::size_t bytes, std::chrono::milliseconds pause) {
    std::lock_guard<std::mutex> lock(mutex_);
    piece_ = bytes;
    pause_ = pause;
  }
  std::vector<Request> requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
  }
  void Stop() {
    if (!thread_.joinable()) return;
    server_.stop();
    thread_.join();
  }

 private:
  void Serve(const httplib::Request& req, httplib::Response& res) {
    const std::string name = req.matches[1];
    std::string body;
    std::size_t cut = std::string::npos;
    std::size_t piece = 0;
    std::chrono::milliseconds pause{0};
    {
      std::lock_guard<std::mutex> lock(mutex_);
      requests_.push_back({name, req.get_header_value("Range")});
      if (auto it = replaced_.find(name); it != replaced_.end()) body = it->second;
      else if (!Read(folder_ / name, body)) {
        res.status = 404;
        return;
      }
      if (auto it = cuts_.find(name); it != cuts_.end()) {
        cut = it->second;
        cuts_.erase(it);
      }
      piece = piece_;
      pause = pause_;
    }
    // The server library answers a Range request itself (206 and the rest of the file).
    auto shared = std::make_shared<std::string>(std::move(body));
    res.set_content_provider(shared->size(), "application/octet-stream",
                             [shared, cut, piece, pause](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                               std::size_t n = piece ? std::min(piece, length) : length;
                               if (cut != std::string::npos) {
                                 if (offset >= cut) return false;  // drops the connection
                                 n = std::min(n, cut - offset);
                               }
                               sink.write(shared->data() + offset, n);
                               if (pause.count() > 0) std::this_thread::sleep_for(pause);
                               return true;
                             });
  }

  static bool Read(const std::filesystem::path& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
  }

  std::filesystem::path folder_;
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::vector<Request> requests_;
  std::map<std::string, std::size_t> cuts_;
  std::map<std::string, std::string> replaced_;
  std::size_t piece_ = 0;
  std::chrono::milliseconds pause_{0};
};

}  // namespace testing_support
