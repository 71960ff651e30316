// Replaces a settings file whole, so that it is never seen half-written:
// not by the other program reading it meanwhile, and not after this one
// dies or the device loses power in the middle of the write.
//
// The new content (the UTF-16LE mark, then text) goes to a temporary file
// of this process beside the target, "NAME.PID.tmp"; it is flushed to the
// disk and then moved over the target with the platform's replacing move.
// Readers only ever open the target, so they see the old file or the new
// one. Temporary files that a killed writer left behind match no reader's
// pattern and are removed by the next rewrite of the same file.
//
// The format is the one TextFileWriter writes; when two programs rewrite
// the same file the last move wins, as before.
#pragma once

#include <string>
#include <string_view>

namespace tess {

// False when the new content could not be made durable; the old file is
// then untouched.
bool rewrite_text_file(const std::u16string& path, std::u16string_view text);

}  // namespace tess
