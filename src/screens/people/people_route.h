#pragma once

#include "app/route_table.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>

namespace vorda {

class AccessSource;
class PageStack;
class TextClipboard;

// The page of "/people" and the binding that makes its controller over the user's access,
// the page stack (asked for when the route opens) and the clipboard.
[[nodiscard]] RoutePage peopleRoutePage(const AccessSource &access, std::function<PageStack *()> pages, std::shared_ptr<TextClipboard> clipboard);

// What the people page asks of C++.
class PeopleScreen : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The open route's PeopleController; null (and a log line) when none is bound.
    Q_INVOKABLE QObject *controller() const;
};

} // namespace vorda
