#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string_view>
#include <vector>

#include "game/rules/Board.h"

namespace Game::Rules {

/// The situations a search has seen, each held as the board's compact key with the press that
/// first reached it and the situation it came from: the key's bytes and about twenty more, where
/// a whole board would cost its grid. Ids count from 0 in the order situations were added.
class SituationSet {
 public:
  static constexpr std::uint32_t NONE = 0xffff'ffffu;

  struct Added {
    std::uint32_t Id = NONE;
    bool IsNew = false;
  };

  SituationSet();

  /// Adds the situation of `key` reached by `via` from `parent` (NONE for the start), unless it
  /// is known; either way tells its id.
  Added Add(std::string_view key, std::uint32_t parent, Action via);
  /// The id of the situation of `key`, or NONE.
  std::uint32_t Find(std::string_view key) const { return table[Slot(key)]; }
  std::size_t Size() const { return links.size(); }
  std::uint32_t Parent(std::uint32_t id) const { return parents[id]; }
  Action Via(std::uint32_t id) const { return static_cast<Action>(links[id] & 0xff); }
  std::string_view Key(std::uint32_t id) const;
  /// Everything the set holds on the heap, reserved room included.
  std::size_t Bytes() const;

 private:
  // Keys live end to end in blocks that never move, so a growing set never copies them; the
  // blocks start small, for the many small searches of play, and double up to a mebibyte.
  static constexpr int BLOCK_SHIFT = 20;
  static constexpr std::size_t MAX_BLOCK_BYTES = std::size_t{1} << BLOCK_SHIFT;
  static constexpr std::size_t FIRST_BLOCK_BYTES = 4096;

  std::size_t Slot(std::string_view key) const;
  void Grow();

  std::vector<std::unique_ptr<char[]>> blocks;
  std::size_t blockBytes = 0;
  std::size_t lastBlockSize = 0;
  std::size_t used = 0;
  // Per id: its block and the place in it (times 256, with the press in the low byte), and its
  // parent.
  std::deque<std::uint64_t> links;
  std::deque<std::uint32_t> parents;
  // Open addressing over ids; a power of two in size, at most half full.
  std::vector<std::uint32_t> table;
};

}  // namespace Game::Rules
