// Path macros and path comparison. Paths in the system are written with
// forward slashes and may begin with one macro; expand_path turns them into
// the platform's device paths when a file is actually opened:
//
//   %app_full_name%  the program's executable     %windows%     folder 36
//   %app_path%       its folder                   %startup%     folder 7
//   %app_name%       its file name                %programs%    folder 2
//   %my_documents%   folder 5                     %start_menu%  folder 11
//                                                 %program_files% folder 38
//
// A macro counts only at the very start and exactly as written (case
// matters); elsewhere it is plain text. Every "/" becomes "\".
#pragma once

#include <string>

namespace tess {

std::u16string expand_path(const std::u16string& path);
// Lower case of the expanded path without a trailing separator.
std::u16string normalise_path(const std::u16string& path);
// True when both name the same place, whatever the case, slashes or final
// separator.
bool same_path(const std::u16string& a, const std::u16string& b);

}  // namespace tess
