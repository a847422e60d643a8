#pragma once

#include "records/section/qel_section.h"
#include "screens/page_controller.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <memory>
#include <optional>

namespace vorda {

class SectionData;

// The controller of the section's settings page: the record from the mirror, the form
// (filled from the record when the page opens and after a save, never while a change
// from elsewhere arrives), and the save. The record's mayChange decides whether the form
// can be changed.
class SectionController : public PageController
{
    Q_OBJECT
    Q_PROPERTY(bool loaded READ loaded NOTIFY loadedChanged)
    Q_PROPERTY(bool mayChange READ mayChange NOTIFY sectionChanged)
    Q_PROPERTY(QString description READ description NOTIFY sectionChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QString postal READ postal WRITE setPostal NOTIFY postalChanged)
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY emailChanged)
    Q_PROPERTY(QString phones READ phones WRITE setPhones NOTIFY phonesChanged)
    Q_PROPERTY(bool stopSetting READ stopSetting WRITE setStopSetting NOTIFY stopSettingChanged)
    Q_PROPERTY(QStringList provinces READ provinces NOTIFY provincesChanged)
    // {key, objectKey, label, selected} for the nine provinces offered, in their order.
    Q_PROPERTY(QVariantList provinceChips READ provinceChips NOTIFY provincesChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY savingChanged)
    Q_PROPERTY(QString saveText READ saveText NOTIFY savingChanged)

public:
    static inline const QString shortNameSentence = QStringLiteral("The section's name.");
    static inline const QString connectionSentence = QStringLiteral("Saving needs a connection to VORDA.");
    static inline const QString savedSentence = QStringLiteral("Saved.");

    struct Services {
        SectionData *data = nullptr; // required
    };

    // Made and started: the watch of the section's views (a reload that keeps the form)
    // and the first load, which fills the form.
    static std::shared_ptr<SectionController> create(Services services);
    ~SectionController() override;

    QCoro::Task<> reloadSection(bool refill = true);
    // Nothing without mayChange, while a save runs, or for a name under 3 characters.
    QCoro::Task<> saveSectionForm();
    Q_INVOKABLE void save();
    // A tap on a province's chip: ticks or unticks it; nothing without mayChange.
    Q_INVOKABLE void toggleProvince(const QString &key);

    [[nodiscard]] const std::optional<QelSection> &section() const
    {
        return m_section;
    }
    [[nodiscard]] bool mayChange() const
    {
        return m_section && m_section->mayChange;
    }
    [[nodiscard]] QString description() const;
    [[nodiscard]] bool loaded() const
    {
        return m_loaded;
    }
    [[nodiscard]] const QString &name() const
    {
        return m_name;
    }
    void setName(const QString &text);
    [[nodiscard]] const QString &postal() const
    {
        return m_postal;
    }
    void setPostal(const QString &text);
    [[nodiscard]] const QString &email() const
    {
        return m_email;
    }
    void setEmail(const QString &text);
    [[nodiscard]] const QString &phones() const
    {
        return m_phones;
    }
    void setPhones(const QString &text);
    [[nodiscard]] bool stopSetting() const
    {
        return m_stopSetting;
    }
    // Only with mayChange.
    void setStopSetting(bool on);
    [[nodiscard]] const QStringList &provinces() const
    {
        return m_provinces;
    }
    [[nodiscard]] QVariantList provinceChips() const;
    [[nodiscard]] bool saving() const
    {
        return m_saving;
    }
    [[nodiscard]] QString saveText() const
    {
        return m_saving ? QStringLiteral("Saving\u2026") : QStringLiteral("Save");
    }
    // The map the save sends, from the form as it stands.
    [[nodiscard]] QJsonObject settingsMap() const;

Q_SIGNALS:
    void loadedChanged();
    void sectionChanged();
    void nameChanged();
    void postalChanged();
    void emailChanged();
    void phonesChanged();
    void stopSettingChanged();
    void provincesChanged();
    void savingChanged();

private:
    explicit SectionController(Services services);
    void start() override;
    void fillForm(const QelSection &section);
    void setText(QString &field, const QString &text, void (SectionController::*changed)());
    void setProvinces(QStringList keys);
    // The switch as the record has it, whether or not the user may change it.
    void setStop(bool on);
    void setSaving(bool on);

    Services m_services;
    std::optional<QelSection> m_section;
    bool m_loaded = false;
    QString m_name;
    QString m_postal;
    QString m_email;
    QString m_phones;
    QStringList m_provinces;
    bool m_stopSetting = false;
    bool m_saving = false;
};

} // namespace vorda
