#include "base/computer_name.h"

#include <cstdlib>

#ifdef _WIN32
#include <winsock2.h>
#else
#include <unistd.h>
#endif

namespace vudizoda {

std::string sanitize_folder_name(std::string name) {
    for (char& c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' ||
            c == '>' || c == '|' || u < 0x20)
            c = '_';
    }
    if (name == "." || name == "..") name = "_";
    return name;
}

std::string computer_name() {
    if (const char* env = std::getenv("COMPUTERNAME"); env && *env)
        return sanitize_folder_name(env);
    char host[256] = {};
    if (gethostname(host, sizeof host - 1) == 0) return sanitize_folder_name(host);
    return {};
}

}  // namespace vudizoda
