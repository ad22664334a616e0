/*
 * Keeps class-registration values in an INI file through QSettings, storing each registry-style
 * key and value name as the settings path key/name. The default file lies under the user's generic
 * config location. ClassIdFromProgId reads a prog id's CLSID default value and treats an empty one
 * as absent.
 */
#include "ipc/ClassesHive.h"

#include <QSettings>
#include <QStandardPaths>
#include <QString>

namespace ipc {

namespace {

// The default value's name, as registry exports write it.
constexpr char kDefaultValueName[] = "@";

// An empty value name maps to "@": key "K" with an empty name becomes "K/@", and with name "N"
// becomes "K/N".
QString settingsKey(const std::string& key, const std::string& valueName)
{
    return QString::fromStdString(key) + '/' +
           QString::fromStdString(valueName.empty() ? std::string(kDefaultValueName) : valueName);
}

}  // namespace

std::string CClassesHive::DefaultFilePath()
{
    const QString configHome = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return (configHome + QStringLiteral("/Vornel/Classes.ini")).toStdString();
}

CClassesHive::CClassesHive() : CClassesHive(DefaultFilePath()) {}

CClassesHive::CClassesHive(std::string filePath)
    : m_settings(new QSettings(QString::fromStdString(filePath), QSettings::IniFormat))
{
}

CClassesHive::~CClassesHive()
{
    // The QSettings object is owned here and is deleted only here.
    delete m_settings;
}

void CClassesHive::setValue(const std::string& key, const std::string& valueName, const std::string& text)
{
    m_settings->setValue(settingsKey(key, valueName), QString::fromStdString(text));
}

std::optional<std::string> CClassesHive::value(const std::string& key, const std::string& valueName) const
{
    const QVariant v = m_settings->value(settingsKey(key, valueName));
    // A missing entry gives nullopt, while an entry that exists but is empty gives an empty
    // string.
    if (!v.isValid())
        return std::nullopt;
    return v.toString().toStdString();
}

bool CClassesHive::keyExists(const std::string& key) const
{
    m_settings->beginGroup(QString::fromStdString(key));
    // The key counts as present only when some value lies anywhere below it.
    const bool exists = !m_settings->allKeys().isEmpty();
    m_settings->endGroup();
    return exists;
}

void CClassesHive::removeKey(const std::string& key)
{
    m_settings->remove(QString::fromStdString(key));
}

bool CClassesHive::flush()
{
    m_settings->sync();
    // sync writes pending changes; false when QSettings reports an access or format error.
    return m_settings->status() == QSettings::NoError;
}

std::optional<std::string> ClassIdFromProgId(const CClassesHive& hive, const std::string& progId)
{
    if (progId.empty())
        return std::nullopt;
    auto clsid = hive.value(progId + "/CLSID");
    // An empty CLSID is treated like a missing one.
    if (clsid && clsid->empty())
        return std::nullopt;
    return clsid;
}

std::optional<std::string> ClassIdFromProgId(const std::string& progId)
{
    // The default file is opened anew on each call.
    const CClassesHive hive;
    return ClassIdFromProgId(hive, progId);
}

}  // namespace ipc
