// Test fixture kit.
namespace testing_support {}
