#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

namespace vorda {

class AccessSource;

// What the controllers of the list pages share. One is made by its route's binding as a
// shared object and closed when the route closes. A run under way keeps it alive (keep())
// and finishes; a closed controller starts nothing new and shows nothing more. It follows
// the app's published access, for the permissions its page tests.
class ListPageController : public QObject, public std::enable_shared_from_this<ListPageController>
{
    Q_OBJECT

public:
    // access: the published access; null means none (nothing is permitted).
    explicit ListPageController(AccessSource *access, QObject *parent = nullptr);

    // Cancels what the start set up; runs under way finish.
    void close();
    [[nodiscard]] bool isClosed() const
    {
        return m_closed;
    }
    // False without a published access.
    [[nodiscard]] bool hasPermission(const QString &key) const;
    // The published access's place name; empty without one.
    [[nodiscard]] QString placeName() const;

signals:
    void accessChanged();

protected:
    // The watches and timers the start set up go here.
    virtual void closing()
    {
    }
    // This controller, held by a run for as long as it runs.
    template<typename T> std::shared_ptr<T> keep(T *self)
    {
        return std::static_pointer_cast<T>(self->shared_from_this());
    }
    // A weak handle for callbacks that must not keep the controller.
    template<typename T> std::weak_ptr<T> weakOf(T *self)
    {
        return std::static_pointer_cast<T>(self->shared_from_this());
    }

private:
    QPointer<AccessSource> m_access;
    bool m_closed = false;
};

// A search box's text and the query made of it: the text trimmed of surrounding blanks
// and lower-cased. The lists keep each row's searched text lower-cased, so that the query
// is a plain piece of text to find in it.
class SearchQuery
{
public:
    // False when the text is the one already held; moved says whether the query changed.
    bool setText(const QString &text, bool *moved);
    [[nodiscard]] const QString &text() const
    {
        return m_text;
    }
    [[nodiscard]] const QString &query() const
    {
        return m_query;
    }
    [[nodiscard]] bool matches(const QString &searched) const
    {
        return m_query.isEmpty() || searched.contains(m_query);
    }

private:
    QString m_text;
    QString m_query;
};

// What a list shows until its first read ends.
inline const QString lookingText = QStringLiteral("Looking\u2026");

} // namespace vorda
