/*
 * Turns a TOML skin catalogue into a checked SkinDataHolder, or stops at the first problem with
 * one error. LoadFile reads and parses the text, then gives the root table to a Reader, which
 * builds the skins one by one, loading their controllers as it goes, and checks the ids last. The
 * steps share the Reader's error slot: a step that fails fills it and returns false, and its
 * callers pass that up until Read returns nothing. A single bad skin refuses the whole file.
 */
#include "game/player/skin/SkinCatalogueLoader.h"

#include <toml++/toml.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorControllerLoader.h"
#include "engine/assets/CatalogueEntry.h"
#include "engine/assets/TomlFile.h"
#include "engine/render/SpriteLibrary.h"

namespace Game::Player::Skin {

namespace {

using Engine::TomlFile;

class Reader {
 public:
  Reader(std::filesystem::path path, bool resolve) : path(std::move(path)), resolve(resolve) {}

  // Returns false so that a check can record and leave in one statement; Read, which returns an
  // optional, writes "Fail(...), std::nullopt" instead. An error already held is kept, so the
  // first one wins.
  bool Fail(int line, std::string reason) {
    if (!error) error = Engine::AssetError{path.string(), line, std::move(reason)};
    return false;
  }
  // Call it only after Read returned nothing: with no error held, this dereferences an empty
  // optional.
  const Engine::AssetError& Error() const { return *error; }

  std::optional<SkinDataHolder> Read(const toml::table& root) {
    for (const auto& [key, node] : root)
      if (key.str() != "skins")
        return Fail(TomlFile::LineOf(node), "unknown key '" + std::string(key.str()) + "'"),
               std::nullopt;
    const toml::array* skins = root["skins"].as_array();
    if (!skins || skins->empty())
      return Fail(1, "the catalogue needs at least one [[skins]] entry"), std::nullopt;
    SkinDataHolder holder;
    for (const toml::node& entry : *skins) {
      const toml::table* table = entry.as_table();
      if (!table) return Fail(TomlFile::LineOf(entry), "each skin must be a table"), std::nullopt;
      SkinData skin;
      if (!ReadSkin(*table, TomlFile::LineOf(entry), skin)) return std::nullopt;
      holder.SkinDataList.push_back(std::move(skin));
    }
    // The range of ids depends on the final number of skins, so this runs after the loop. Entry i
    // of the list comes from element i of the array, which is how the line of a bad id is found.
    if (!CheckIds(holder, *skins)) return std::nullopt;
    return holder;
  }

 private:
  bool ReadSkin(const toml::table& table, int line, SkinData& skin) {
    static constexpr std::string_view KEYS[] = {
        "id", "name", "thumbnail", "clone_thumbnail", "owner_controller", "clone_controller"};
    // Unknown keys are looked for first, so a misspelt "thumbnial" is reported under its own name
    // and line and not as a missing "thumbnail".
    for (const auto& [key, node] : table)
      if (std::find(std::begin(KEYS), std::end(KEYS), key.str()) == std::end(KEYS))
        return Fail(TomlFile::LineOf(node),
                    "unknown key '" + std::string(key.str()) + "' in a skin");
    const auto id = table["id"].value<std::int64_t>();
    if (!id) return Fail(line, "a skin needs an integer id");
    skin.Id = static_cast<std::int32_t>(*id);
    const auto name = table["name"].value<std::string>();
    if (!name) return Fail(line, "skin " + std::to_string(skin.Id) + " needs a name");
    skin.Name = *name;
    return ReadSprite(table, "thumbnail", line, skin.Thumbnail) &&
           ReadSprite(table, "clone_thumbnail", line, skin.CloneThumbnail) &&
           ReadController(table, "owner_controller", line, skin.OwnerController) &&
           ReadController(table, "clone_controller", line, skin.CloneController);
  }

  // The name is required even without resolving; then just the library lookup is skipped and `out`
  // stays as it was. A missing name is reported at the skin's line, an unknown sprite at the key's
  // own line.
  bool ReadSprite(const toml::table& table, const char* key, int line, const Engine::Sprite*& out) {
    const toml::node* node = table.get(key);
    const auto name = node ? node->value<std::string>() : std::nullopt;
    if (!name) return Fail(line, std::string("a skin needs a sprite name for ") + key);
    if (!resolve) return true;
    out = Engine::SpriteLibrary::Find(*name);
    if (!out) return Fail(TomlFile::LineOf(*node), "unknown sprite '" + *name + "'");
    return true;
  }

  bool ReadController(const toml::table& table, const char* key, int line,
                      std::shared_ptr<const Engine::AnimatorController>& out) {
    const toml::node* node = table.get(key);
    const auto file = node ? node->value<std::string>() : std::nullopt;
    if (!file) return Fail(line, std::string("a skin needs a controller file for ") + key);
    std::filesystem::path controllerFile;
    if (auto refused = Engine::CatalogueEntry::Resolve(path, *file, controllerFile))
      return Fail(TomlFile::LineOf(*node), std::move(*refused));
    Engine::AssetError controllerError;
    auto controller =
        Engine::AnimatorControllerLoader::LoadFile(controllerFile, controllerError, resolve);
    if (!controller) {
      // The controller loader's error is kept as it came, with no line of the catalogue added.
      if (!error) error = controllerError;
      return false;
    }
    // Checked before `out` is set, so a skin never holds a controller that failed here.
    if (!CheckController(*controller, TomlFile::LineOf(*node), *file)) return false;
    out = std::move(controller);
    return true;
  }

  // Without these the characters could not walk, or the clear would never reach the hub.
  bool CheckController(const Engine::AnimatorController& controller, int line,
                       const std::string& file) {
    // A negative index means there is no such parameter and must be ruled out before it indexes
    // Parameters. The kind counts too: a trigger named "isMove" is refused.
    const int isMove = controller.FindParameter("isMove");
    if (isMove < 0 || controller.Parameters[static_cast<std::size_t>(isMove)].Kind !=
                          Engine::AnimatorParameterKind::Bool)
      return Fail(line, file + " has no bool parameter \"isMove\"");
    const int clear = controller.FindParameter("clear");
    if (clear < 0 || controller.Parameters[static_cast<std::size_t>(clear)].Kind !=
                         Engine::AnimatorParameterKind::Trigger)
      return Fail(line, file + " has no trigger parameter \"clear\"");
    for (const Engine::AnimationState& state : controller.States)
      for (const Engine::AnimationClipEvent& event : state.Events)
        if (event.Function == SkinCatalogueLoader::END_CLEAR_EVENT) return true;
    return Fail(line, file + " has no clip event calling " +
                          std::string(SkinCatalogueLoader::END_CLEAR_EVENT));
  }

  // With n ids, each within 0..n - 1 and none used twice, no id can be missing, so gaps need no
  // test of their own. Ids 2, 0, 1 pass in any order; 0, 2, 2 fail as used twice, and 0, 1, 3 fail
  // because 3 is outside 0..2. SkinManager relies on this when it steps to (Id + 1) % n.
  bool CheckIds(const SkinDataHolder& holder, const toml::array& entries) {
    const std::size_t n = holder.SkinDataList.size();
    std::vector<bool> seen(n, false);
    for (std::size_t i = 0; i < n; ++i) {
      const std::int32_t id = holder.SkinDataList[i].Id;
      const int line = TomlFile::LineOf(entries[i]);
      if (id < 0 || static_cast<std::size_t>(id) >= n)
        return Fail(line,
                    "skin id " + std::to_string(id) + " is outside 0.." + std::to_string(n - 1));
      if (seen[static_cast<std::size_t>(id)])
        return Fail(line, "skin id " + std::to_string(id) + " is used twice");
      seen[static_cast<std::size_t>(id)] = true;
    }
    return true;
  }

  std::filesystem::path path;
  bool resolve = true;
  std::optional<Engine::AssetError> error;
};

}  // namespace

std::optional<SkinDataHolder> SkinCatalogueLoader::LoadFile(const std::filesystem::path& path,
                                                            Engine::AssetError& error,
                                                            bool resolveSprites) {
  std::string text;
  toml::table root;
  auto failure = TomlFile::Read(path, text);
  if (!failure) failure = TomlFile::Parse(text, path.string(), root);
  if (failure) {
    error = std::move(*failure);
    return std::nullopt;
  }
  Reader reader(path, resolveSprites);
  auto holder = reader.Read(root);
  if (!holder) error = reader.Error();
  return holder;
}

}  // namespace Game::Player::Skin
