#include "tarsel/key_file.h"

#include <algorithm>
#include <fstream>

#include "common/files/file_path.h"

namespace tarsel {
namespace {

constexpr std::string_view kOpenSshBegin = "-----BEGIN OPENSSH PRIVATE KEY-----";
// Base64 of "openssh-key-v1", NUL and the cipher name "none" with its length before it.
constexpr std::string_view kOpenSshPlain = "b3BlbnNzaC1rZXktdjEAAAAABG5vbmU";
constexpr std::size_t kMostBytes = 65536;

}  // namespace

bool IsKeyEncrypted(std::string_view text) {
    const std::size_t begin = text.find(kOpenSshBegin);
    if (begin == std::string_view::npos) {
        // PEM's header line "Proc-Type: 4,ENCRYPTED", PKCS #8's "BEGIN ENCRYPTED PRIVATE KEY".
        return text.find("PRIVATE KEY-----") != std::string_view::npos &&
               text.find("ENCRYPTED") != std::string_view::npos;
    }
    text.remove_prefix(begin + kOpenSshBegin.size());
    text.remove_prefix(std::min(text.find_first_not_of(" \t\r\n"), text.size()));
    return !text.starts_with(kOpenSshPlain);
}

bool IsKeyFileEncrypted(const std::string& file) {
    std::ifstream stream(Vantix::FilePath(file), std::ios::binary);
    std::string text(kMostBytes, '\0');
    stream.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(stream.gcount()));
    return IsKeyEncrypted(text);
}

}  // namespace tarsel
