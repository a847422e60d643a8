#pragma once

#include <QString>

namespace vorda {

// The build's one environment. Exactly one is selected, once, by the entry point;
// reading a value before that is a state error.
class Env
{
public:
    Env(QString name, QString backendBase, QString publicKey, QString siteBase, QString updateBase);

    // Select the build's environment. A build carries one of the two; selecting the
    // other is a state error.
    static void useDev();
    static void useProd();

    [[nodiscard]] static bool isSelected();
    [[nodiscard]] static QString name();
    [[nodiscard]] static QString backendBase();
    [[nodiscard]] static QString publicKey();
    [[nodiscard]] static QString siteBase();
    [[nodiscard]] static QString updateBase();

    // Whether this binary was built for development.
    [[nodiscard]] static bool isDevBuild();
    // The domain of example e-mail addresses in texts (a build setting).
    [[nodiscard]] static QString exampleMailDomain();

    // Tests select their own environment (a loopback backend) or clear the slot.
    static void selectForTests(const Env &env);
    static void clearForTests();

private:
    static const Env &selected();
    static Env fromBuildTables();

    QString m_name;
    QString m_backendBase;
    QString m_publicKey;
    QString m_siteBase;
    QString m_updateBase;
};

} // namespace vorda
