#pragma once

#include <QCoro/QCoroTask>
#include <QImage>
#include <QQuickPaintedItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace vorda {

// A person's picture of the storage bucket "people-pictures", drawn into the item's
// circle: the shared load of its path (one fetch per path however many show it), read
// as an image. `shown` stays false while the load is pending, when it found nothing and
// when the file is no picture, so that the avatar shows the initials then. A new path
// drops the old picture at once; the same path set again asks again (see setPath).
class PersonPicture : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString path READ path WRITE setPath NOTIFY pathChanged)
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)

public:
    // Decoding a picture from outside takes at most this much memory.
    static constexpr int allocationLimitMb = 32;

    explicit PersonPicture(QQuickItem *parent = nullptr);

    [[nodiscard]] const QString &path() const
    {
        return m_path;
    }
    void setPath(const QString &path);
    [[nodiscard]] bool shown() const
    {
        return !m_image.isNull();
    }

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void pathChanged();
    void shownChanged();

private:
    QCoro::Task<> show(QString path, quint64 generation);
    void setImage(QImage image);

    QString m_path;
    quint64 m_generation = 0;
    QImage m_image;
};

} // namespace vorda
