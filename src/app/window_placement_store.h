#pragma once

#include "app/window_placement.h"
#include "clock.h"
#include "preference_store.h"
#include "window/window_adapter.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <functional>

namespace vorda {

// Opens the window where it was left, fitted to the displays there are now, and
// saves its placement once it settles after a move, resize or change of maximised state.
class WindowPlacementStore : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 saveDelayMs = 400;

    WindowPlacementStore(QString placementId, WindowAdapter &window, PreferenceStore &preferences, Clock &clock = Clock::system(), QObject *parent = nullptr);
    ~WindowPlacementStore() override;

    // The options of the window without a system title bar.
    [[nodiscard]] static WindowOptions windowOptions();

    [[nodiscard]] QString placementKey() const;

    // Prepares a window that is not shown yet, runs restore, then shows and focuses
    // it. A failed restore is logged and the window opens 1440 × 900, centred.
    QCoro::Task<> prepareWindow(std::function<void()> restore);

    // Subscribes to the window's events once; later calls do nothing.
    void attachPlacementListeners();
    void restorePlacement();
    void savePlacement();
    void scheduleSave();
    void saveNow();
    void cancelSave();
    void onWindowShown();
    void onWindowEvent(WindowEvent event);
    void closePlacementStore();

    [[nodiscard]] const std::optional<WindowPlacement> &lastNormalPlacement() const
    {
        return m_lastNormal;
    }
    [[nodiscard]] bool maximizedFlag() const
    {
        return m_maximized;
    }
    [[nodiscard]] const std::optional<QRect> &pendingBounds() const
    {
        return m_pendingBounds;
    }
    [[nodiscard]] bool isSavePending() const
    {
        return m_saveTimer.isActive();
    }

private:
    void onWindowReady(const std::function<void()> &restore);
    std::optional<QString> readPreference() const;

    QString m_id;
    WindowAdapter &m_window;
    PreferenceStore &m_preferences;
    std::optional<WindowPlacement> m_lastNormal;
    bool m_maximized = false;
    std::optional<QRect> m_pendingBounds;
    ClockTimer m_saveTimer;
    std::optional<QString> m_lastJson;
    bool m_attached = false;
    QMetaObject::Connection m_subscription;
    QMetaObject::Connection m_quitSubscription;
};

} // namespace vorda
