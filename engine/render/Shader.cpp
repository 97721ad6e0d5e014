/*
 * Keeps a process-wide registry of shaders by name and fills it from the TOML lists of a
 * directory, with the source text of both stages read into memory. LoadDirectory hands each list
 * to LoadList, which reads the whole list before it registers anything. A broken list therefore
 * adds nothing, while the lists loaded before it stay registered.
 */
#include "engine/render/Shader.h"

#include <toml++/toml.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <vector>

#include "engine/assets/FileReader.h"
#include "engine/assets/TomlFile.h"

namespace Engine {

namespace {

// Built on first use, so it is ready whenever the first caller arrives. The transparent
// std::less<> lets Find search with a string_view without building a string.
std::map<std::string, std::unique_ptr<Shader>, std::less<>>& Shaders() {
  static std::map<std::string, std::unique_ptr<Shader>, std::less<>> shaders;
  return shaders;
}

std::optional<AssetError> LoadList(const std::filesystem::path& file) {
  const std::string path = file.string();
  std::string listText;
  if (auto error = TomlFile::Read(file, listText)) return error;
  toml::table root;
  if (auto error = TomlFile::Parse(listText, path, root)) return error;
  const toml::table* shaders = root["shaders"].as_table();
  if (!shaders) return AssetError{path, 1, "missing [shaders.\"Name\"] tables"};
  std::vector<Shader> loaded;
  for (const auto& [name, node] : *shaders) {
    const int line = TomlFile::LineOf(node);
    const toml::table* entry = node.as_table();
    if (!entry)
      return AssetError{path, line, "shader '" + std::string(name.str()) + "' must be a table"};
    Shader shader;
    shader.Name = std::string(name.str());
    for (const char* stage : {"vertex", "fragment"}) {
      // Empty both when the key is absent and when its value is not a string, so the two cases
      // share one error.
      const auto source = (*entry)[stage].value<std::string>();
      if (!source)
        return AssetError{path, line,
                          "shader '" + shader.Name + "' needs " + stage + " = \"file\""};
      // Sources are found relative to the list file, not the working directory: "blit.vert" named
      // in shaders/a.toml reads shaders/blit.vert.
      const std::filesystem::path sourcePath = file.parent_path() / *source;
      std::string text;
      std::string reason;
      if (!FileReader::Read(sourcePath, text, reason))
        return AssetError{path, line,
                          "shader '" + shader.Name + "': " + sourcePath.string() + " " + reason};
      if (std::string_view(stage) == "vertex") {
        shader.VertexSource = std::move(text);
        shader.VertexPath = sourcePath.string();
      } else {
        shader.FragmentSource = std::move(text);
        shader.FragmentPath = sourcePath.string();
      }
    }
    loaded.push_back(std::move(shader));
  }
  for (Shader& shader : loaded) ShaderLibrary::Register(std::move(shader));
  return std::nullopt;
}

}  // namespace

std::optional<AssetError> ShaderLibrary::LoadDirectory(const std::filesystem::path& directory) {
  std::error_code ec;
  if (!std::filesystem::is_directory(directory, ec))
    return AssetError{directory.string(), 0, "not a directory"};
  for (const auto& file : TomlFile::List(directory, false, ec))
    if (auto error = LoadList(file)) return error;
  return std::nullopt;
}

void ShaderLibrary::Register(Shader shader) {
  auto& shaders = Shaders();
  // A name that comes up again takes the later sources, so the order of loading decides which ones
  // stay.
  auto it = shaders.find(shader.Name);
  // Materials hold pointers to their shader: a re-registered name keeps its object.
  if (it != shaders.end()) {
    *it->second = std::move(shader);
    return;
  }
  // Copied out first, because the same emplace call moves the shader that holds the name.
  std::string name = shader.Name;
  shaders.emplace(std::move(name), std::make_unique<Shader>(std::move(shader)));
}

const Shader* ShaderLibrary::Find(std::string_view name) {
  auto& shaders = Shaders();
  auto it = shaders.find(name);
  return it == shaders.end() ? nullptr : it->second.get();
}

void ShaderLibrary::Reset() {
  Shaders().clear();
}

}  // namespace Engine
