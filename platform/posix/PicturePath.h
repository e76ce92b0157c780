// Where a picture's path, as the program builds it, lies on a POSIX file system: "\" is no
// separator there, and names tell letter case apart.
#pragma once

#include <string>

// The path as the file system sees it: separators mapped and, where the name as written does not
// exist, each missing component replaced by the entry that matches it ignoring ASCII case (an
// exact match wins, then the byte-wise smallest). Components that match nothing are kept as
// written, so the result then names a file that does not exist.
std::string ResolvePictureFilePath(const std::string& path);

// name inside folder; name alone when folder is empty.
std::string JoinPath(const std::string& folder, const std::string& name);
