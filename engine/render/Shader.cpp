#include "engine/render/Shader.h"
#include "engine/assets/FileReader.h"

#include <toml++/toml.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <vector>

namespace Engine {

namespace {

std::map<std::string, std::unique_ptr<Shader>, std::less<>>& Shaders() {
  static std::map<std::string, std::unique_ptr<Shader>, std::less<>> shaders;
  return shaders;
}

std::optional<std::string> ReadText(const std::filesystem::path& path, std::string& reason) {
  std::string text;
  if (!FileReader::Read(path, text, reason)) return std::nullopt;
  return text;
}

std::optional<AssetError> LoadList(const std::filesystem::path& file) {
  const std::string path = file.string();
  std::string listText;
  std::string reason;
  if (!FileReader::Read(file, listText, reason)) return AssetError{path, 0, reason};
  toml::table root;
  try {
    root = toml::parse(listText, path);
  } catch (const toml::parse_error& e) {
    return AssetError{path, static_cast<int>(e.source().begin.line), std::string(e.description())};
  }
  const toml::table* shaders = root["shaders"].as_table();
  if (!shaders) return AssetError{path, 1, "missing [shaders.\"Name\"] tables"};
  std::vector<Shader> loaded;
  for (const auto& [name, node] : *shaders) {
    const int line = static_cast<int>(node.source().begin.line);
    const toml::table* entry = node.as_table();
    if (!entry)
      return AssetError{path, line, "shader '" + std::string(name.str()) + "' must be a table"};
    Shader shader;
    shader.Name = std::string(name.str());
    for (const char* stage : {"vertex", "fragment"}) {
      const auto source = (*entry)[stage].value<std::string>();
      if (!source)
        return AssetError{path, line,
                          "shader '" + shader.Name + "' needs " + stage + " = \"file\""};
      const std::filesystem::path sourcePath = file.parent_path() / *source;
      const auto text = ReadText(sourcePath, reason);
      if (!text)
        return AssetError{path, line,
                          "shader '" + shader.Name + "': " + sourcePath.string() + " " + reason};
      if (std::string_view(stage) == "vertex") {
        shader.VertexSource = *text;
        shader.VertexPath = sourcePath.string();
      } else {
        shader.FragmentSource = *text;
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
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(directory, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".toml")
      files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  for (const auto& file : files)
    if (auto error = LoadList(file)) return error;
  return std::nullopt;
}

void ShaderLibrary::Register(Shader shader) {
  auto& shaders = Shaders();
  auto it = shaders.find(shader.Name);
  // Materials hold pointers to their shader: a re-registered name keeps its object.
  if (it != shaders.end()) {
    *it->second = std::move(shader);
    return;
  }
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
