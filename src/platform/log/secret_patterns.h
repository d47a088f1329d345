// Masks what looks like a secret by its surroundings, for secrets that nobody announced.
#pragma once

#include <string>

namespace Vantix {

/// What stands in place of a secret.
inline constexpr const char* kSecretMask = "******";

/// The text with these values masked, names compared without regard to case:
/// - the rest of the line after "Authorization:", "Proxy-Authorization:", "X-Auth-Token:",
///   "Cookie:" and "Set-Cookie:";
/// - text values of JSON fields whose name ends in "Password", "Passwd", "Passphrase", "Token" or
///   "Secret", also where the JSON itself is quoted once more;
/// - the content of XML elements named Password or Token;
/// - the password of URLs with user information ("https://user:password@host").
std::string MaskSecretPatterns(const std::string& text);

}  // namespace Vantix
