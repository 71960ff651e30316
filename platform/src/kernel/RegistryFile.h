// The registry's file in the device root, "registry.dat": UTF-8 text lines.
//
//   tessarine-registry 2 <token>
//   key HKEY_CURRENT_USER "Software" "OLMO"
//   value "Log" 4 01000000
//   end <check>
//
// The token (16 hex digits) changes with every write, so a process tells in
// one small read whether its copy is still current. A key line names a key
// by its root and path; the value lines after it belong to it (name, type
// number, data bytes in hex). In quoted text, printable ASCII stands as it
// is except '"' and '\', which, like every other UTF-16 unit, are written
// \uXXXX. The last line carries the 64-bit FNV-1a hash of every byte before
// it (16 hex digits), so a file cut short, even at a line end or inside a
// value, or changed by hand, is told from a whole one. Files of version 1
// have no such line; they are read line by line as before.
//
// A damaged file is read for what can be read: every line that makes sense
// (of a cut file, all but the cut last line), and the damage is described
// for the person who must be told.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "RegistryKey.h"

namespace tess::platform {

// The four roots, in the order of their predefined handles.
constexpr size_t kRegistryRoots = 4;
extern const std::array<const char*, kRegistryRoots> kRegistryRootNames;

// Limits that keep a hostile file (or caller) from costing unbounded memory.
constexpr size_t kMaxKeyNameLength = 255;
constexpr size_t kMaxKeyDepth = 512;
constexpr size_t kMaxValueNameLength = 16383;
constexpr size_t kMaxValueSize = 1 << 20;
constexpr size_t kMaxRegistryFileSize = 64 << 20;

struct RegistryTree {
    std::array<RegistryKey, kRegistryRoots> roots;
};

std::string serialise_registry(const RegistryTree& tree, uint64_t token);
// The token of the file's first line, if the text starts with a valid one.
std::optional<uint64_t> registry_token(std::string_view text);

struct RegistryRead {
    RegistryTree tree;
    // Empty when the file is whole; else what is wrong with it, in words
    // ("line 7 cannot be read", "it is cut short or was changed ...").
    std::string damage;
    // What the tree holds, for the message about a damaged file.
    size_t keys = 0;
    size_t values = 0;
};
RegistryRead read_registry(std::string_view text);
RegistryTree parse_registry(std::string_view text);

}  // namespace tess::platform
