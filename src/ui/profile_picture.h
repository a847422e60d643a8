#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <memory>

namespace vorda {

class CounterWatch;

// The signed-in person's picture path, from their own profile in the mirror; loaded when
// it is made and again whenever the "my_profile" change counter moves. A failed read
// keeps the path it held.
class ProfilePicture : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString path READ path NOTIFY pathChanged)

public:
    explicit ProfilePicture(QObject *parent = nullptr);
    ~ProfilePicture() override;

    // Empty when the person has none (or no profile is mirrored).
    [[nodiscard]] const QString &path() const
    {
        return m_path;
    }

    QCoro::Task<> load();

Q_SIGNALS:
    void pathChanged();

private:
    std::unique_ptr<CounterWatch> m_watch;
    QString m_path;
};

} // namespace vorda
