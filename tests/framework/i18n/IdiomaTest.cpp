/*
 * Runs the translation lookup and the label components against a small tab-separated file in a
 * folder of the test's own. A test writes the file, picks a language with saveIdioma() and looks
 * texts up; the table is read on demand, so the file should be there before the first lookup. The
 * label tests then check when a text follows a change of language: TextScript at once while
 * active, TextScriptNew at its next enable.
 */
#include "framework/i18n/Idioma.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/i18n/TextScript.h"
#include "framework/i18n/TextScriptNew.h"
#include "support/EngineFixture.h"

namespace {
// A small translation resource in a package folder of the test's own.
class IdiomaTest : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Application::setPackageDataPath(dataDir.string());
        std::filesystem::create_directories(dataDir / "resources");
    }
    // Binary mode keeps the line-end bytes as given, and the temporary stream closes at the end of
    // the statement, so the file is complete on return.
    void resource(const std::string& text) {
        std::ofstream(dataDir / "resources" / "string.txt", std::ios::binary) << text;
    }
    // The rows end in \r\n, \n or a lone \r. The about row can be found only if the lone \r ends
    // the share row.
    static constexpr const char* TABLE = "key\ten\tes\tfr\r\n"
                                         "  download \tDownload\tDescargar\tTélécharger\n"
                                         "share\tShare\tCompartir\tPartager\r"
                                         "about\tAbout\tAcerca de\tÀ propos\n"
                                         "empty\tEmpty\t   \t\n"
                                         "two\tOne<br>Two\tUno<br>Dos\tUn<br>Deux\n"
                                         "short\tShort only\n"
                                         "\n"
                                         "dup\tfirst\tprimero\tpremier\n"
                                         "dup\tsecond\tsegundo\tsecond\n"
                                         "spaced\t  keep  \t  guarda  \t x \n";
};
} // namespace

TEST_F(IdiomaTest, ColumnFollowsTheStoredCodeCaseInsensitiveWithColumnOneAsFallback) {
    resource(TABLE);
    struct Case {
        const char* code;
        const char* share;
    } cases[] = {{"es", "Compartir"}, {"ES", "Compartir"}, {"fr", "Partager"}, {"xx", "Share"}};
    // In the header es is column 2 and fr is column 3; xx is not there, so column 1 answers with
    // Share.
    for (auto c : cases) {
        Idioma::saveIdioma(c.code);
        EXPECT_EQ(Idioma::getText("share"), c.share) << c.code;
    }
    resource("key\nshare\tOnly column\n");
    // Forgets what was loaded from the first table, so the answer below has to come from the new
    // file.
    Idioma::resetForTests();
    Idioma::saveIdioma("fr"); // a single-field header uses column 1 for every language
    EXPECT_EQ(Idioma::getText("share"), "Only column");
}

TEST_F(IdiomaTest, LookupRules) {
    resource(TABLE);
    Idioma::saveIdioma("es");
    EXPECT_EQ(Idioma::getText("download"), "Descargar");  // keys are trimmed
    EXPECT_EQ(Idioma::getText(" download"), " download"); // lookups are not
    EXPECT_EQ(Idioma::getText("empty"), "empty");         // blank text gives the tag
    EXPECT_EQ(Idioma::getText("two"), "Uno\nDos");
    EXPECT_EQ(Idioma::getText("missing<br>tag"), "missing\ntag");
    EXPECT_EQ(Idioma::getText("dup"), "segundo");       // the later row wins
    EXPECT_EQ(Idioma::getText("spaced"), "  guarda  "); // texts keep their spaces
    EXPECT_EQ(Idioma::getTextUp("about"), "ACERCA DE");
    EXPECT_EQ(Idioma::getTextUp("nothing"), "NOTHING");
    Idioma::saveIdioma("fr");
    // The two bytes of À must come through unchanged while the plain letters are raised.
    EXPECT_EQ(Idioma::getTextUp("about"), "À PROPOS");
}

TEST_F(IdiomaTest, ShortRowsKeepThePreviousLanguagesText) {
    resource(TABLE);
    Idioma::saveIdioma("en");
    EXPECT_EQ(Idioma::getText("short"), "Short only");
    // The short row has no field in column 2. Changing the language writes over the loaded texts
    // without emptying them first, so the English one stays; the test depends on en being loaded
    // before es.
    Idioma::saveIdioma("es");
    EXPECT_EQ(Idioma::getText("short"), "Short only");
    EXPECT_EQ(Idioma::getText("share"), "Compartir");
}

TEST_F(IdiomaTest, MissingResourceShowsTagsAndRetriesLater) {
    EXPECT_EQ(Idioma::getText("share"), "share");
    resource(TABLE);
    EXPECT_EQ(Idioma::getText("share"), "Share"); // the empty table loads again
}

TEST_F(IdiomaTest, DeviceLanguageMapping) {
    struct Case {
        const char* device;
        const char* code;
    } cases[] = {{"Spanish", "es"}, {"French", "fr"},     {"German", "de"},
                 {"Italian", "it"}, {"Portuguese", "pt"}, {"Catalan", "en"},
                 {"Russian", "en"}, {"English", "en"},    {"Unknown", "en"}};
    // Catalan and Russian are known names without a code of their own here, so they get en just as
    // Unknown does.
    for (auto c : cases) {
        Application::setSystemLanguageForTests(c.device);
        Idioma::saveIdioma();
        EXPECT_EQ(Idioma::getIdioma(), c.code) << c.device;
    }
    // The part before the underscore decides, so ES does not make this Spanish.
    EXPECT_EQ(Application::languageNameFromLocale("ca_ES.UTF-8"), "Catalan");
    EXPECT_EQ(Application::languageNameFromLocale("es_ES@euro"), "Spanish");
    EXPECT_EQ(Application::languageNameFromLocale("C"), "English");
}

TEST_F(IdiomaTest, LabelsFollowAChangeOfLanguage) {
    resource(TABLE);
    Idioma::saveIdioma("en");
    rt().registerScene("Labels", [](Runtime& r) {
        SceneObject* root = r.createObject("Root");
        SceneObject* a = root->createChild("About");
        a->addComponent<Text>();
        auto* ts = a->addComponent<TextScript>();
        ts->tagName = "about";
        ts->mayusculas = true;
        // The Text sits in a child here, so the script has to look below its own object.
        SceneObject* b = root->createChild("ShareButton");
        b->addComponent<Button>();
        b->createChild("Label")->addComponent<Text>();
        b->addComponent<TextScript>()->tagName = "share";
        SceneObject* hidden = root->createChild("Hidden");
        hidden->addComponent<Text>();
        hidden->addComponent<TextScript>()->tagName = "share";
        hidden->setActive(false);
        SceneObject* line = root->createChild("Line");
        line->addComponent<Text>();
        line->addComponent<TextScriptNew>()->tagsName = {"share", "about"};
    });
    rt().loadSceneNow("Labels");
    auto text = [&](const std::string& path) {
        return rt().roots()[0]->findChild(path)->getComponentInChildren<Text>(true)->text;
    };
    EXPECT_EQ(text("About"), "ABOUT");
    EXPECT_EQ(text("ShareButton"), "Share");
    EXPECT_EQ(text("Line"), "Share about");

    Idioma::changeLanguageStatic("es");
    EXPECT_EQ(text("About"), "ACERCA DE");
    EXPECT_EQ(text("ShareButton"), "Compartir");
    EXPECT_EQ(text("Hidden"), "");          // inactive: refreshed when next enabled
    EXPECT_EQ(text("Line"), "Share about"); // multi-tag lines wait for their next enable
    SceneObject* line = rt().roots()[0]->findChild("Line");
    line->setActive(false);
    line->setActive(true);
    EXPECT_EQ(text("Line"), "Compartir acerca de");
    rt().roots()[0]->findChild("Hidden")->setActive(true);
    EXPECT_EQ(text("Hidden"), "Compartir");

    auto* ts = rt().roots()[0]->findChild("About")->getComponent<TextScript>();
    // Set before setTagName(), which refreshes the text and so applies both changes in one go.
    ts->mayusculas = false;
    ts->setTagName("download");
    EXPECT_EQ(text("About"), "Descargar");
}

TEST_F(IdiomaTest, MultiTagLines) {
    resource(TABLE);
    Idioma::saveIdioma("en");
    // The first text keeps its case and later ones go to lower case, so Share and About give
    // "Share about"; upper raises the whole line. An empty first tag adds no space, and the about
    // after it still counts as a later one.
    struct Case {
        std::vector<std::string> tags;
        bool upper, spaces;
        const char* want;
    } cases[] = {{{"share", "about"}, false, true, "Share about"},
                 {{"share", "about"}, false, false, "Shareabout"},
                 {{"share", "about"}, true, true, "SHARE ABOUT"},
                 {{"", "about"}, false, true, "about"}};
    int n = 0;
    for (auto& c : cases) {
        SceneObject* o = rt().createObject("line" + std::to_string(n++));
        auto* t = o->addComponent<Text>();
        auto* s = o->addComponent<TextScriptNew>();
        s->tagsName = c.tags;
        s->mayusculas = c.upper;
        s->espacios = c.spaces;
        // The fields were filled after the component was added, so the text has to be built again.
        s->setLenguage();
        EXPECT_EQ(t->text, c.want);
    }
    // Starts after the loop, so the warning must come from NoTags. Adding the component without
    // tags is enough to cause it, and the message ends with the object's name.
    LogCapture log;
    SceneObject* o = rt().createObject("NoTags");
    o->addComponent<Text>();
    o->addComponent<TextScriptNew>();
    EXPECT_TRUE(log.contains(Log::Level::Warning, "idioma tagName == \"\" NoTags"));
}
