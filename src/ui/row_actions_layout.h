#pragma once

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace vorda {

// The actions of a list row, laid out. Beside the row's content: one under the other,
// 8 px apart, each against the layout's right edge. Under the content: lines that wrap
// at the layout's width, 10 px apart within a line and 8 px between lines, each action
// centred on its line. Actions that are not visible take no place. The height follows.
class RowActionsLayout : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool beside READ beside WRITE setBeside NOTIFY besideChanged)
    Q_PROPERTY(int shownCount READ shownCount NOTIFY shownCountChanged)

public:
    explicit RowActionsLayout(QQuickItem *parent = nullptr);

    [[nodiscard]] bool beside() const
    {
        return m_beside;
    }
    void setBeside(bool beside);
    [[nodiscard]] int shownCount() const
    {
        return m_shownCount;
    }

signals:
    void besideChanged();
    void shownCountChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData &data) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void updatePolish() override;

private:
    void arrange();

    bool m_beside = false;
    int m_shownCount = 0;
};

} // namespace vorda
