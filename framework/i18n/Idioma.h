#pragma once
#include "engine/core/Component.h"
#include <map>
#include <string>

// The interface language and its translations. Every stored game state (points, level,
// best scores, the question database) is keyed by the language code kept here.
//
// All state is static (one table for the process). The component only reloads the
// table before its scene's first frame, and offers changeLanguage for buttons.
class Idioma : public Component {
  public:
    // ---- Language code --------------------------------------------------------------

    // Preference key of the interface language: two lower-case letters.
    static inline const std::string IDIOMA = "IDIOMA";
    static inline const std::string DEFAULT_IDIOMA = "en";

    static bool isSavedIdioma();
    // The stored code, "en" until one is stored.
    static std::string getIdioma();

    // ---- Translation table ----------------------------------------------------------

    static inline const std::string ENGLISH = "en";
    static inline const std::string FRENCH = "fr";
    static inline const std::string SPANISH = "es";
    static inline const std::string GERMAN = "de";
    static inline const std::string CATALAN = "ca";
    static inline const std::string ITALIAN = "it";
    static inline const std::string PORTUGUESE = "pt";
    static inline const std::string DUTCH = "nl";
    static inline const std::string HUNGARY = "hu";
    static inline const std::string RUSSIAN = "ru";
    static inline const std::string ROMANES = "ro";
    static inline const std::string POLONES = "pl";
    static inline const std::string THAILANDES = "th";
    static inline const std::string NORUEG = "no";
    // Project folder of the resource; kept for reference, nothing reads it.
    static inline const std::string path = "Assets/ZazizIdu/Resources/";

    // (Re)loads the current language's column of the "string" resource into the table.
    static void updateTranslations();
    // The text of tag in the current language, or the tag itself; "<br>" is a line feed.
    static std::string getText(const std::string& tag);
    static std::string getTextUp(const std::string& tag);
    // Stores a language and reloads the table (the only writer of IDIOMA).
    static void saveIdioma(const std::string& idioma);
    // Stores the language derived from the device language.
    static void saveIdioma();
    // The code the device language maps to: only five languages are recognised.
    static std::string codeForDeviceLanguage(const std::string& deviceLanguage);

    // Makes lang the interface language and refreshes the labels on screen.
    static void changeLanguageStatic(const std::string& lang);
    void changeLanguage(const std::string& lang) { changeLanguageStatic(lang); }

    void onStart() override { updateTranslations(); }

    // Empties the table (test fixtures only).
    static void resetForTests() { translations().clear(); }

  private:
    static inline const std::string stringName = "string";
    static int getPosicioIdioma(const std::string& txt, const std::string& idioma);
    static std::map<std::string, std::string>& translations();
};
