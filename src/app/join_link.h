#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace vorda {

// The scheme of the application's own links.
inline const QString linkScheme = QStringLiteral("vorda-inspect");

// A link of our scheme whose action is "join" (compared whole and case-sensitively:
// "vorda-inspect://join?org=<company>" or "vorda-inspect:join?org=<company>").
struct JoinLink {
    std::optional<QString> company; // the query parameter "org"
};

// None for any other link, and for one too long to be ours or with a company that
// holds control characters or more than 200 characters. The company is only ever
// compared, never used in a path, a query or a key.
[[nodiscard]] std::optional<JoinLink> parseJoinLink(const QString &link);
[[nodiscard]] bool isJoinLink(const QString &link);
[[nodiscard]] std::optional<QString> joinCompanyOf(const QString &link);

// The link among the start arguments (the first argument after the program), when
// it is one of our scheme.
[[nodiscard]] std::optional<QString> linkFromArguments(const QStringList &arguments);

// The local socket and lock file of the one instance, per user and environment.
[[nodiscard]] QString singleInstanceServerName(const QString &envName);
[[nodiscard]] QString singleInstanceLockPath(const QString &envName);

} // namespace vorda
