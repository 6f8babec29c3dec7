// SHA-256 against published test vectors, fed whole and in uneven pieces (block edges matter).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/net/Sha256.h"

namespace engine {
namespace {

TEST(Sha256, MatchesTheStandardVectorsWholeAndInPieces) {
  struct Case {
    std::string input;
    const char* digest;
  };
  const Case cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  // The empty input never enters the piece loop, so it checks a digest taken without any Update.
  for (const Case& c : cases) {
    EXPECT_EQ(Sha256::Hex(c.input), c.digest) << c.input.size() << " bytes";
    // SHA-256 works on 64-byte blocks: 63 and 65 make pieces straddle block edges, 64 meets them
    // exactly.
    for (std::size_t piece : {1u, 3u, 63u, 64u, 65u}) {
      Sha256 h;
      for (std::size_t at = 0; at < c.input.size() && at < 5000; at += piece)
        h.Update(c.input.substr(at, std::min(piece, 5000 - at)));
      if (c.input.size() > 5000) h.Update(c.input.substr(5000));
      EXPECT_EQ(h.HexDigest(), c.digest) << c.input.size() << " bytes in pieces of " << piece;
    }
  }
}

}  // namespace
}  // namespace engine
