#pragma once
// ImportVqbError: the failure of a bank-file import, carrying the message the import traces.
// Raised inside CVqbImporter::Import and the sibling-model converters; Import catches it.
#include <stdexcept>
#include <string>

namespace N58237 {

class ImportVqbError : public std::runtime_error {
 public:
  explicit ImportVqbError(const std::string& message) : std::runtime_error(message) {}
  explicit ImportVqbError(const char* message) : std::runtime_error(message) {}
};

// The messages, exactly as they are traced.
inline constexpr const char* kVqbErrIllegalSize = "[Import VQB] illegal size";
inline constexpr const char* kVqbErrUnknownFormat = "[Import VQB] unknown format";
inline constexpr const char* kVqbErrUnknownProduct = "[Import VQB] unknown product ID";
inline constexpr const char* kVqbErrUnknownVersion = "[Import VQB] unknown version number";
inline constexpr const char* kVqbErrUnknownVqbVersion = "[Import VQB] unknown VQB version number";
inline constexpr const char* kVqbErrIllegalParamSize = "[Import VQB] illegal parameter size";
inline constexpr const char* kVqbErrTeskaDataSize = "[Import VQB] TESKA: invalid data size";
inline constexpr const char* kVqbErrT26DataSize = "[Import VQB] T26: invalid data size";

}  // namespace N58237
