#pragma once

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

namespace vorda {

class PreferenceStore;

// The codes scanned while the server was out of reach, per inspection, in the order they
// were kept: a JSON array of texts under "inspect.waiting.<inspection id>" (no entry when
// none wait) and the user who scanned them under "inspect.waiting.<inspection id>.user".
// They outlive pages, restarts and sign-outs.
//
// One per process, on the UI thread: every add and remove is one read-modify-write of the
// stored list, so pages of one inspection never write over each other's codes; and one
// flush per inspection runs at a time, whichever page started it.
//
// Every reader goes through here and sees the same list. A stored value that is not a JSON
// array of texts is moved aside untouched (under "<key>.damaged", or "<key>.damaged.<n>"
// when that is taken), logged, and told once through `unreadable`; the list is then empty.
// A code the server has answered whose removal the preference store refused no longer
// counts as waiting in this process; the next write of the list drops it from the disk.
class WaitingScanStore : public QObject
{
    Q_OBJECT

public:
    enum class Added { added, alreadyWaiting, otherUsers };

    explicit WaitingScanStore(PreferenceStore &preferences, QObject *parent = nullptr);

    [[nodiscard]] static QString key(const QString &inspectionId);
    [[nodiscard]] static QString userKey(const QString &inspectionId);

    // The waiting codes; empty when none wait, or when the stored value could not be read
    // (it is moved aside first; while the preference store refuses that, it stays where it
    // is and the list counts as empty).
    [[nodiscard]] QStringList codes(const QString &inspectionId);
    // Who scanned them; none when nobody is recorded.
    [[nodiscard]] std::optional<QString> user(const QString &inspectionId) const;
    // Whether the user may send them: they are the user's, or nobody is recorded.
    [[nodiscard]] bool maySend(const QString &inspectionId, const std::optional<QString> &user) const;

    // Keeps the code at the end unless an equal one waits. The codes belong to the user who
    // scanned the first of them; while another user's codes wait, the code is not kept.
    // Throws PreferenceError when the code could not be written (nor an unreadable value
    // moved aside first).
    Added add(const QString &inspectionId, const QString &code, const std::optional<QString> &user);
    // The server has answered the code: removes the first equal one; false when none waits.
    // When the preference store refuses the write (or the list is unreadable and cannot be
    // moved aside), the failure is logged and the code no longer counts as waiting in this
    // process, so that no flush sends it again.
    bool remove(const QString &inspectionId, const QString &code);

    // The one-at-a-time flush of an inspection: false when one runs already.
    [[nodiscard]] bool beginFlush(const QString &inspectionId);
    void endFlush(const QString &inspectionId);
    [[nodiscard]] bool isFlushing(const QString &inspectionId) const
    {
        return m_flushing.contains(inspectionId);
    }

signals:
    // After every change of an inspection's codes.
    void changed(const QString &inspectionId);
    // Once for each unreadable stored value: asideKey names where it was moved; empty when
    // the preference store refused the move (then told no more when the move succeeds).
    void unreadable(const QString &inspectionId, const QString &asideKey);

private:
    // The stored list as it is on the disk; an unreadable value is moved aside first, and
    // PreferenceError thrown when that fails.
    [[nodiscard]] QStringList stored(const QString &inspectionId);
    // The stored list without the codes the server answered; throws as stored does.
    [[nodiscard]] QStringList listed(const QString &inspectionId);
    // A sibling key for an unreadable value: a free one, or the one that holds that value
    // already; an earlier value kept aside is never written over.
    [[nodiscard]] QString asideKey(const QString &inspectionId, const QString &value) const;
    // Writes the list (with its user when startedBy, the first code's, is given), or removes
    // the entry and its user when it is empty. One write per code, but for the first.
    void save(const QString &inspectionId, const QStringList &codes, const std::optional<QString> &startedBy);

    PreferenceStore &m_preferences;
    QSet<QString> m_flushing;
    // Per inspection: codes the server answered that are still on the disk.
    QHash<QString, QStringList> m_answered;
    // Inspections whose unreadable value could not be moved aside (told once).
    QSet<QString> m_stuck;
};

// Holds an inspection's flush while it lives.
class WaitingFlush
{
public:
    WaitingFlush(WaitingScanStore &store, const QString &inspectionId)
        : m_store(store)
        , m_inspectionId(inspectionId)
        , m_held(store.beginFlush(inspectionId))
    {
    }
    ~WaitingFlush()
    {
        release();
    }
    WaitingFlush(const WaitingFlush &) = delete;
    WaitingFlush &operator=(const WaitingFlush &) = delete;

    [[nodiscard]] bool held() const
    {
        return m_held;
    }
    void release()
    {
        if (m_held)
            m_store.endFlush(m_inspectionId);
        m_held = false;
    }

private:
    WaitingScanStore &m_store;
    QString m_inspectionId;
    bool m_held;
};

} // namespace vorda
