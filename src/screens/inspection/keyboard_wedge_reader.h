#pragma once

#include "clock.h"

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class QKeyEvent;

namespace vorda {

// Hardware scanners of the keyboard kind type each code as fast key strokes and Enter.
// The reader watches the key events of the whole application (an event filter on it) and
// hands each such code to its target, so that a case label can be scanned without first
// putting the cursor into the scan field. A person typing does not count as a scanner:
// only key-downs within 60 ms of each other build a code, and a code needs 6 characters.
// Nothing is read while a text field has the focus (it takes the keys itself).
//
// One per process, on the UI thread. An inspection's scan road installs it with itself as
// the owner and removes it when it closes; a removal by anyone but the last owner changes
// nothing, so a page that opens before the one it replaces has closed keeps the reader.
class KeyboardWedgeReader : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 keyGapMs = 60;
    static constexpr int minimumLength = 6;
    using Target = std::function<void(const QString &code)>;

    explicit KeyboardWedgeReader(Clock &clock = Clock::system(), QObject *parent = nullptr);
    ~KeyboardWedgeReader() override;

    // Starts reading (once) and sends finished codes to target.
    void install(const void *owner, Target target);
    // Stops reading and drops the target when owner installed it last.
    void remove(const void *owner);
    [[nodiscard]] bool isInstalled() const
    {
        return m_installed;
    }

    // Reads one key event; true when it is used up (an Enter that finished a code).
    bool onWedgeKey(const QKeyEvent &event);
    // The focused element is an editable text view (the inside of every text field).
    [[nodiscard]] static bool textFieldHasFocus();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Clock &m_clock;
    std::optional<qint64> m_lastKeyAt;
    QString m_buffer;
    Target m_target;
    const void *m_owner = nullptr;
    bool m_installed = false;
};

} // namespace vorda
