#pragma once

// The one way the program writes a file and turns its UTF-8 paths into the system's.

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "base/result.h"

namespace vudizoda {

// A file that could not be written: what() reads "cannot write <path>: <reason>", the
// reason in the system's words. folder_refused: the folder took no new file, so nothing of
// the old file was touched and a rewrite in place may still work.
class FileError : public std::runtime_error {
public:
    FileError(const std::string& path, const std::string& reason, bool folder_refused = false);
    const std::string& path() const { return m_path; }
    const std::string& reason() const { return m_reason; }
    bool folder_refused() const { return m_folder_refused; }

private:
    std::string m_path;
    std::string m_reason;
    bool m_folder_refused;
};

// Writes bytes to a temporary file beside path, syncs it, gives it the name and syncs the
// folder, so after a crash, a power cut or the board's reset the file is the old one or the
// whole new one, never short or empty. A file already there keeps its permissions. Nothing
// new is left behind on failure. Throws FileError.
void replace_file(const std::string& path, std::string_view bytes);

// replace_file for a file whose failure is reported and survived (a log, its copy, the
// metrics, the schedule): the reason is FileError's what().
Status try_replace_file(const std::string& path, std::string_view bytes);

// Rewrites an existing file's bytes where they are and cuts it to their length, then syncs:
// for a file whose folder takes no new file. Throws FileError.
void overwrite_file(const std::string& path, std::string_view bytes);

// Up to max bytes of a file, from its start; a failure names the file and the system's reason
// (a missing file too: callers that take that as empty ask first).
Result<std::string> read_file_bytes(const std::string& path, std::size_t max);

// folder joined with name by the platform's separator; a folder that already ends in a
// separator (a drive root, a folder typed with one) keeps its single one.
std::string join_path(const std::string& folder, const std::string& name);

// The program's paths are UTF-8 strings; this is where they become the system's.
std::filesystem::path fs_path(const std::string& utf8);
// And back.
std::string path_text(const std::filesystem::path& path);

}  // namespace vudizoda
