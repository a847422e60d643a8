#pragma once

// The demo data set's users. Every one signs in with the same password.
namespace vorda::testing::demo {

inline constexpr const char *password = "Vorda-demo-2024";

inline constexpr const char *inspectorEmail = "inspector@example.org"; // a plain inspector
inline constexpr const char *adminEmail = "admin@example.org"; // the section's admin
inline constexpr const char *mfaEmail = "senior@example.org"; // a senior inspector with a verified TOTP factor
inline constexpr const char *unconfirmedEmail = "unconfirmed@example.org"; // e-mail not confirmed: sign-in is refused
inline constexpr const char *refusedEmail = "outsider@example.org"; // signs in, but my_access answers []
inline constexpr const char *noUsersRowEmail = "norow@example.org"; // in the section, but without a users row

inline constexpr const char *sectionId = "5e000000-0000-4000-8000-000000000001";

} // namespace vorda::testing::demo
