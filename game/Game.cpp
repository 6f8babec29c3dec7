// The game library needs at least one source.
namespace game {}
