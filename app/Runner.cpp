// The runner library; the runner lands here.
namespace app {}
