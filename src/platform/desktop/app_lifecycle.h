#pragma once

#include <QObject>

namespace vorda {

// Tells when the application becomes active again after it was not.
class AppLifecycle : public QObject
{
    Q_OBJECT

public:
    explicit AppLifecycle(QObject *parent = nullptr);

signals:
    void resumed();

private:
    Qt::ApplicationState m_state = Qt::ApplicationActive;
};

} // namespace vorda
