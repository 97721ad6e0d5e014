/*
 * Stores each distinct key once and finds it again by hash. Add writes the key's bytes into the
 * last block, packs their position with the press into one link, and puts the new id in the table;
 * Key unpacks that link to read the bytes back. The table holds ids only, so every comparison goes
 * through Key, and Grow can rebuild it without touching keys or ids.
 */
#include "game/rules/SituationSet.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace Game::Rules {

namespace {

// FNV-1a: keys are short, and every byte of them counts.
std::uint64_t Hash(std::string_view key) {
  std::uint64_t hash = 0xcbf2'9ce4'8422'2325ull;
  for (const char c : key) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100'0000'01b3ull;
  }
  // Slots are taken from the low bits, so higher bits are folded into them.
  return hash ^ (hash >> 29);
}

// Each key is stored after a two-byte length.
constexpr std::size_t LENGTH_BYTES = 2;

}  // namespace

SituationSet::SituationSet() : table(64, NONE) {}

std::string_view SituationSet::Key(std::uint32_t id) const {
  // Dropping the press byte leaves block and offset: block 2, offset 5 is 2 * 2^20 + 5 = 2097157.
  const std::uint64_t at = links[id] >> 8;
  const char* start = blocks[at >> BLOCK_SHIFT].get() + (at & (MAX_BLOCK_BYTES - 1));
  const std::size_t length = static_cast<unsigned char>(start[0]) |
                             static_cast<std::size_t>(static_cast<unsigned char>(start[1])) << 8;
  return {start + LENGTH_BYTES, length};
}

// Gives the key's slot or the empty one where it belongs. The probing ends because the table is
// never full.
std::size_t SituationSet::Slot(std::string_view key) const {
  const std::size_t mask = table.size() - 1;
  std::size_t slot = Hash(key) & mask;
  while (table[slot] != NONE && Key(table[slot]) != key) slot = (slot + 1) & mask;
  return slot;
}

SituationSet::Added SituationSet::Add(std::string_view key, std::uint32_t parent, Action via) {
  assert(key.size() + LENGTH_BYTES <= MAX_BLOCK_BYTES);
  std::size_t slot = Slot(key);
  if (table[slot] != NONE) return {table[slot], false};
  // With 64 slots the 33rd key triggers growth (33 * 2 = 66). The slot found before is then stale
  // and must be looked up again.
  if ((links.size() + 1) * 2 > table.size()) {
    Grow();
    slot = Slot(key);
  }
  // A key never straddles two blocks; the rest of the old block stays unused.
  if (blocks.empty() || used + LENGTH_BYTES + key.size() > lastBlockSize) {
    lastBlockSize =
        blocks.empty() ? FIRST_BLOCK_BYTES : std::min(lastBlockSize * 2, MAX_BLOCK_BYTES);
    blocks.push_back(std::make_unique<char[]>(lastBlockSize));
    blockBytes += lastBlockSize;
    used = 0;
  }
  char* start = blocks.back().get() + used;
  start[0] = static_cast<char>(key.size() & 0xff);
  start[1] = static_cast<char>(key.size() >> 8);
  std::memcpy(start + LENGTH_BYTES, key.data(), key.size());
  const std::uint64_t at = (blocks.size() - 1) << BLOCK_SHIFT | used;
  used += LENGTH_BYTES + key.size();
  const auto id = static_cast<std::uint32_t>(links.size());
  links.push_back(at << 8 | static_cast<std::uint8_t>(via));
  parents.push_back(parent);
  table[slot] = id;
  return {id, true};
}

void SituationSet::Grow() {
  std::vector<std::uint32_t> old(table.size() * 2, NONE);
  old.swap(table);
  const std::size_t mask = table.size() - 1;
  for (const std::uint32_t id : old) {
    if (id == NONE) continue;
    // Ids in the old table have distinct keys, so the first empty slot will do.
    std::size_t slot = Hash(Key(id)) & mask;
    while (table[slot] != NONE) slot = (slot + 1) & mask;
    table[slot] = id;
  }
}

std::size_t SituationSet::Bytes() const {
  return blockBytes + blocks.capacity() * sizeof(blocks[0]) +
         links.size() * (sizeof(std::uint64_t) + sizeof(std::uint32_t)) +
         table.capacity() * sizeof(std::uint32_t);
}

}  // namespace Game::Rules
