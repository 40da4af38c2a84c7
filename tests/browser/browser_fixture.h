/*
 * Sets up a whole browser for a test, isolated from the machine: registry values live in memory,
 * the layout in an ini file, and message boxes are collected instead of shown. The constructor
 * sets the app's hooks, starts it and shows its frame; a test then calls waitForLoad before it
 * looks at loaded data.
 */
#pragma once
#include "browser/main_frame.h"
#include "browser/zedrin_app.h"
#include "platform/memory_registry.h"
#include "sample_session.h"

#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <optional>
#include <string>
#include <vector>

inline constexpr const char* kGameKey = "Software\\Microsoft\\Microsoft Games\\Freelancer";

struct Box {
    QString text;
    MessageIcon icon;
};

// The browser over an in-memory registry, without a cache, its boxes recorded.
struct Browser {
    // The layout is kept in settingsFile, by default one of the browser's own.
    explicit Browser(std::optional<std::string> install = std::nullopt, bool gameKey = true,
                     QString settingsFile = QString())
        : app([this] { return std::make_unique<RegistryView>(registry); }, std::string())
    {
        // Settled before the lambda below copies the path; the default lies in config and is
        // deleted with it.
        if (settingsFile.isEmpty())
            settingsFile = config.filePath(QStringLiteral("zedrin.ini"));
        app.layoutSettings = [settingsFile] { return std::make_unique<QSettings>(settingsFile, QSettings::IniFormat); };
        if (gameKey)
            registry.setValue(kGameKey, "ZedrinIniFiles", sampleInstall().toStdString());
        app.startInfocardPane = false;
        app.InitInstance(install, false);
        // Needs the frame, so it follows InitInstance; boxes holds what is presented from here on.
        app.frame()->presentBox = [this](const QString& text, MessageIcon icon) { boxes.push_back({text, icon}); };
        // A settings file that already exists may hold a saved layout, which a fixed size would
        // override.
        if (!QFile::exists(settingsFile))
            app.frame()->resize(1000, 700);
        app.frame()->show();
    }
    bool waitForLoad()
    {
        QSignalSpy finished(&app.doc(), &CZedrinDoc::loadFinished);
        // Without a load under way no signal would come, and the wait would run its full 30
        // seconds and fail.
        if (!app.doc().loading())
            return true;
        return finished.wait(30000);
    }
    // Hands the test's registry to the app for one use.
    struct RegistryView : platform::IRegistry {
        // The app owns and destroys the view it is given, so the view only refers to the registry,
        // whose values outlast it for the next use.
        explicit RegistryView(platform::MemoryRegistry& r) : r(r) {}
        bool openKey(std::string_view path, bool create) override { return r.openKey(path, create); }
        std::optional<std::string> readString(std::string_view name) override { return r.readString(name); }
        void writeString(std::string_view name, std::string_view value) override { r.writeString(name, value); }
        void closeKey() override { r.closeKey(); }
        platform::MemoryRegistry& r;
    };
    // Members are destroyed in reverse order: config and registry stand before app so that they
    // still exist while it shuts down.
    QTemporaryDir config;
    platform::MemoryRegistry registry;
    CZedrinApp app;
    std::vector<Box> boxes;
};
