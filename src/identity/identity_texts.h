#pragma once

// Every text the identity manager shows, in the program's own language (UTF-8).
namespace korvane_texts {

inline constexpr const char* kTitle = "Korvane";
inline constexpr const char* kFormCaption = "Korvane v1.1";
inline constexpr const char* kAttention = "Внимание!";

inline constexpr const char* kSaveButton = "Сохранить текущий ключ";
inline constexpr const char* kCreateButton = "Создать новый ключ";
inline constexpr const char* kLoadButton = "Загрузить ключ";
inline constexpr const char* kDeleteButton = "Удалить ключ";
inline constexpr const char* kRefreshButton = "Обновить список";
inline constexpr const char* kAboutButton = "О программе";

// Short enough for the two link labels; opened as web addresses.
inline constexpr const char* kHomePage = "korvane.example";
inline constexpr const char* kDownloadPage = "korvane.example/flgenkey";

inline constexpr const char* kOpenTitle = "Открой :-)";
inline constexpr const char* kOpenFilter = "Исполняемый файл (*.exe)";
inline constexpr const char* kGeneratorFileName = "FLGenKey.exe";

inline constexpr const char* kFailed = "Блин, неполучилось :-(";
inline constexpr const char* kFileNotFound = "Файл не найден!";
inline constexpr const char* kReplacePrefix = "Файл ";
inline constexpr const char* kReplaceSuffix = " уже существует. Заменить его?";
inline constexpr const char* kCreateProcessFailed = "CreateProcess failed.";
inline constexpr const char* kNoTargetName = "FLGenKey: Не указано имя конечного файла!";
inline constexpr const char* kNoGameModules = "FLGenKey: Не найдены модули Фрилансера, необходимые для работы!";
inline constexpr const char* kCannotWrite = "FLGenKey: Невозможно записать в файл!";

// Lines of the two long messages are separated by LF then CR, as the program always did.
inline constexpr const char* kGeneratorMissingHead =
    "Внимание! Для работы этой функции вам необходима утилита FLGenKey.exe (автор утилиты — команда FLGenKey)"
    "\n\r"
    "Если она у вас имеется, пожалуйста нажмите ОК и укажите путь."
    "\n\r"
    "Вы можете скачать её на сайте "; // followed by kDownloadPage

inline constexpr const char* kAbout =
    "Korvane v1.1"
    "\n\r"
    "Автор: команда Korvane"
    "\n\r"
    "Все найденные баги вернуть мне!";

// Under Wine: the prefix's server keeps the registry in memory and rewrites user.reg when it
// exits, so a change goes through the server with `wine reg add`; without `wine` it cannot.
inline constexpr const char* kWineServerRunning =
    "Wine сейчас работает с этим префиксом (запущен wineserver), а программа wine не найдена, "
    "поэтому изменение нельзя передать ему; записанное в файл реестра user.reg он затрёт при завершении."
    "\n\r"
    "Закройте игру и все программы Wine этого префикса (или выполните «wineserver -k»), "
    "затем повторите. Реестр не изменён.";

// The same while saving: the server holds the current identity, and user.reg may still hold an
// older one, which is never saved in its place.
inline constexpr const char* kWineServerNotReadable =
    "Wine сейчас работает с этим префиксом (запущен wineserver), а программа wine не найдена, "
    "поэтому текущий ключ нельзя у него прочитать; в файле реестра user.reg может быть старый."
    "\n\r"
    "Закройте игру и все программы Wine этого префикса (или выполните «wineserver -k»), "
    "затем повторите. Ключ не сохранён.";

inline constexpr const char* kNoIdentity =
    "В реестре нет текущего ключа (значений MPAccountName и MPAccountNameSig): сохранять нечего.";

inline constexpr const char* kSettingsNotSaved = "Не удалось сохранить путь к утилите в файл ";

} // namespace korvane_texts
