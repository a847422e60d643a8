#include "person_picture.h"

#include "detach.h"
#include "store/vorda_files.h"

#include <QImageReader>
#include <QPainter>
#include <QPointer>

namespace vorda {

PersonPicture::PersonPicture(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void PersonPicture::setPath(const QString &path)
{
    const bool samePath = m_path == path;
    // Set again, the picture is asked for again unless it shows and is still the cache's:
    // a failed fetch the cache has forgotten, or a file an upload replaced, is fetched
    // anew; a failure still remembered answers at once without a fetch.
    if (samePath && (path.isEmpty() || (shown() && VordaFiles::app().pictureCache().contains(PictureCache::keyFor(path)))))
        return;
    m_path = path;
    // The initials show until the picture came.
    ++m_generation;
    setImage(QImage());
    if (!samePath)
        emit pathChanged();
    if (!path.isEmpty())
        detach(QStringLiteral("avatar"), show(path, m_generation));
}

QCoro::Task<> PersonPicture::show(QString path, quint64 generation)
{
    QPointer<PersonPicture> self(this);
    const PictureLoad load = VordaFiles::app().pictureFor(path);
    const std::optional<QString> file = co_await load;
    // Only the wait of the path shown now may draw.
    if (!self || generation != m_generation || !file)
        co_return;
    QImageReader reader(*file);
    reader.setAllocationLimit(allocationLimitMb);
    reader.setAutoTransform(true);
    setImage(reader.read());
}

void PersonPicture::setImage(QImage image)
{
    const bool wasShown = shown();
    m_image = std::move(image);
    if (wasShown != shown())
        emit shownChanged();
    update();
}

void PersonPicture::paint(QPainter *painter)
{
    if (m_image.isNull() || width() <= 0 || height() <= 0)
        return;
    // Cover: the picture fills the circle, its middle kept.
    const QSizeF cover = QSizeF(m_image.size()).scaled(size(), Qt::KeepAspectRatioByExpanding);
    const QRectF target((width() - cover.width()) / 2, (height() - cover.height()) / 2, cover.width(), cover.height());
    QTransform place;
    place.translate(target.x(), target.y());
    place.scale(target.width() / m_image.width(), target.height() / m_image.height());
    QBrush brush(m_image);
    brush.setTransform(place);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->setPen(Qt::NoPen);
    painter->setBrush(brush);
    painter->drawEllipse(QRectF(0, 0, width(), height()));
}

} // namespace vorda
