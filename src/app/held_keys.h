#pragma once

#include <QObject>
#include <QPointer>
#include <memory>
#include <vector>

class QEvent;
class QWindow;

namespace vorda {

// The keys typed into a window while its first frame is held. What the window shows
// is hidden then, and a hidden field neither passes Tab on nor shows what it took, so
// a user who types (or a scanner that fires) at once after the window appears would
// lose keys or see them land in the wrong field. They are kept in order instead and
// delivered once the window shows its content.
class HeldKeys : public QObject
{
    Q_OBJECT

public:
    explicit HeldKeys(QWindow *window);
    ~HeldKeys() override;

    // Stops holding and hands the kept keys to the window, oldest first.
    void deliver();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWindow> m_window;
    std::vector<std::unique_ptr<QEvent>> m_keys;
};

} // namespace vorda
