#pragma once
// The bridge to the platform's own classes. Only the classes the game names are known, and only
// their static operations without arguments; nothing here runs a command. A call is recorded and
// logged, as the platform-side classes live outside the game.
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

struct PlatformError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class PlatformClass {
 public:
  // The platform's application-not-responding supervisor and its package's process executer.
  static constexpr const char* kSupervisor = "ANRSupervisor";
  static constexpr const char* kProcessExecuter = "ANRSupervisorProcessExecuter";

  // Throws PlatformError off Android or for a class the platform does not have.
  explicit PlatformClass(const std::string& name);
  const std::string& name() const { return name_; }
  // "create", "start" or "stop"; anything else throws PlatformError.
  void CallStatic(const std::string& method) const;

  // Every call made, "CLASS.method", oldest first.
  static const std::vector<std::string>& calls();

 private:
  std::string name_;
};

}  // namespace engine
