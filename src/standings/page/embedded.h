// What a self-contained page needs to carry code of its own: bytes as
// base64 (a module inside the page) and the SHA-256 digest by which the
// page's Content-Security-Policy names the one inline script it allows.
#pragma once

#include <string>
#include <string_view>

namespace dribloto::standings {

// `bytes` in standard base64 with padding (RFC 4648).
std::string Base64(std::string_view bytes);

// The SHA-256 digest of `bytes`, as 32 raw bytes.
std::string Sha256(std::string_view bytes);

// The policy's source expression that allows exactly the script `text`:
// 'sha256-<base64 digest>'.
std::string ScriptHashSource(std::string_view text);

}  // namespace dribloto::standings
