#pragma once

#include "access_context.h"

#include <QObject>
#include <optional>

namespace vorda {

// The signed-in user's published access as the shell and the pages read it: none while
// nobody is signed in or it is not loaded yet, a refusal, or a granted profile. The
// session's access loader publishes it; whether a permission is held is the profile's own answer.
class AccessSource : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    [[nodiscard]] virtual const std::optional<AccessContext> &access() const = 0;
    // False without a published access (a refusal holds no key either).
    [[nodiscard]] Q_INVOKABLE bool hasPermission(const QString &key) const
    {
        const std::optional<AccessContext> &published = access();
        return published && published->hasPermission(key);
    }

signals:
    void accessChanged();
};

} // namespace vorda
