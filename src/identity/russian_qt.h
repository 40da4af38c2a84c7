#pragma once

// Qt's own texts (the standard buttons of message boxes, the file dialog) in Russian, whatever
// the user's locale, as every text of the program is Russian. Needs a QCoreApplication; false
// when Qt's Russian translation is not installed (the texts stay English).
bool installRussianQtTexts();
