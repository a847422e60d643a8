#pragma once

#include <QColor>
#include <QImage>
#include <QQuickPaintedItem>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace vorda {

// The sixteen icons of the set, in their fixed order.
[[nodiscard]] const QStringList &iconNames();
// The resource path of an icon: ":/assets/icons/<name>.svg".
[[nodiscard]] QString iconPath(const QString &name);
// The icon fitted into a square of `pixels`, centred, proportions kept, every
// painted pixel taking `colour` (source-in). A null image for an unknown name.
[[nodiscard]] QImage renderIcon(const QString &name, int pixels, const QColor &colour);

// A tinted SVG icon in a size x size square.
class AppIcon : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(qreal size READ size WRITE setSize NOTIFY sizeChanged)
    Q_PROPERTY(QColor colour READ colour WRITE setColour NOTIFY colourChanged)

public:
    explicit AppIcon(QQuickItem *parent = nullptr);

    [[nodiscard]] QString name() const
    {
        return m_name;
    }
    void setName(const QString &name);
    [[nodiscard]] qreal size() const
    {
        return m_size;
    }
    void setSize(qreal size);
    [[nodiscard]] QColor colour() const
    {
        return m_colour;
    }
    void setColour(const QColor &colour);

    void paint(QPainter *painter) override;

signals:
    void nameChanged();
    void sizeChanged();
    void colourChanged();

private:
    QString m_name;
    qreal m_size = 20;
    QColor m_colour { Qt::black };
};

} // namespace vorda

namespace vorda {

// The icon names for QML (the gallery).
class IconSet : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Icons)
    QML_SINGLETON
    Q_PROPERTY(QStringList names READ names CONSTANT)

public:
    using QObject::QObject;
    [[nodiscard]] QStringList names() const
    {
        return iconNames();
    }
};

} // namespace vorda
