<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>Channel</name>
    <message>
        <source>red</source>
        <translation>rot</translation>
    </message>
    <message>
        <source>green</source>
        <translation>grün</translation>
    </message>
    <message>
        <source>blue</source>
        <translation>blau</translation>
    </message>
</context>
<context>
    <name>DialogTemplate</name>
    <message>
        <source>Brannock -- Uniform Color Editor</source>
        <translation>Brannock -- Uniformfarben-Editor</translation>
    </message>
    <message>
        <source>Uni I&amp;ndex:</source>
        <translation>Uni-I&amp;ndex:</translation>
    </message>
    <message>
        <source>Body</source>
        <translation>Körp</translation>
    </message>
    <message>
        <source>Head</source>
        <translation>Kopf</translation>
    </message>
    <message>
        <source>Legs</source>
        <translation>Bein</translation>
    </message>
    <message>
        <source>Belt</source>
        <translation>Gürt</translation>
    </message>
    <message>
        <source>Boot</source>
        <translation>Stie</translation>
    </message>
    <message>
        <source>Weap</source>
        <translation>Waff</translation>
    </message>
    <message>
        <source>R</source>
        <translation>R</translation>
    </message>
    <message>
        <source>G</source>
        <translation>G</translation>
    </message>
    <message>
        <source>B</source>
        <translation>B</translation>
    </message>
    <message>
        <source>About Vantrel</source>
        <translation>Über Vantrel</translation>
    </message>
    <message>
        <source>Vantrel Version 1.0</source>
        <translation>Vantrel Version 1.0</translation>
    </message>
    <message>
        <source>Uniform colour table editor</source>
        <translation>Editor für Uniformfarbtabellen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Released under the MIT License</source>
        <translation>Veröffentlicht unter der MIT-Lizenz</translation>
    </message>
</context>
<context>
    <name>MakeDistinct</name>
    <message>
        <source>Make uniform %1 distinct</source>
        <translation>Uniform %1 unterscheidbar machen</translation>
    </message>
    <message>
        <source>Uniform %1 is already at least %2 from every other uniform.</source>
        <translation>Uniform %1 ist schon mindestens %2 von jeder anderen Uniform entfernt.</translation>
    </message>
    <message>
        <source>Uniform %1 cannot be brought %2 from every other uniform, nor further from its nearest than it is now (%3).</source>
        <translation>Uniform %1 lässt sich nicht %2 von jeder anderen Uniform entfernen und auch nicht weiter von der nächsten als jetzt (%3).</translation>
    </message>
    <message>
        <source>Uniform %1 cannot be brought %2 from every other uniform. The best found puts it %3 from its nearest, against %4 now.

Apply it?</source>
        <translation>Uniform %1 lässt sich nicht %2 von jeder anderen Uniform entfernen. Das beste Ergebnis bringt sie %3 von der nächsten, gegenüber %4 jetzt.

Übernehmen?</translation>
    </message>
</context>
<context>
    <name>PaletteFormat</name>
    <message>
        <source>GIMP Palette</source>
        <translation>GIMP-Palette</translation>
    </message>
    <message>
        <source>Hex Colours</source>
        <translation>Hex-Farben</translation>
    </message>
    <message>
        <source>JASC Palette</source>
        <translation>JASC-Palette</translation>
    </message>
    <message>
        <source>Adobe Swatch Exchange</source>
        <translation>Adobe Swatch Exchange</translation>
    </message>
</context>
<context>
    <name>Part</name>
    <message>
        <source>Part 0</source>
        <translation>Teil 0</translation>
    </message>
    <message>
        <source>Body</source>
        <translation>Körper</translation>
    </message>
    <message>
        <source>Legs</source>
        <translation>Beine</translation>
    </message>
    <message>
        <source>Head</source>
        <translation>Kopf</translation>
    </message>
    <message>
        <source>Belt</source>
        <translation>Gürtel</translation>
    </message>
    <message>
        <source>Boots</source>
        <translation>Stiefel</translation>
    </message>
    <message>
        <source>Weapon</source>
        <translation>Waffe</translation>
    </message>
    <message>
        <source>Part 7</source>
        <translation>Teil 7</translation>
    </message>
</context>
<context>
    <name>QMessageBox</name>
    <message>
        <source>&amp;Recover</source>
        <translation>&amp;Wiederherstellen</translation>
    </message>
    <message>
        <source>&amp;Discard</source>
        <translation>&amp;Verwerfen</translation>
    </message>
    <message>
        <source>&amp;Later</source>
        <translation>&amp;Später</translation>
    </message>
</context>
<context>
    <name>StringTable</name>
    <message>
        <source>&amp;About Vantrel...</source>
        <translation>Ü&amp;ber Vantrel...</translation>
    </message>
</context>
<context>
    <name>Vision</name>
    <message>
        <source>Seen with %1</source>
        <translation>Gesehen mit %1</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>&amp;Normal</source>
        <translation>&amp;Normal</translation>
    </message>
    <message>
        <source>Protanopia</source>
        <translation>Protanopie</translation>
    </message>
    <message>
        <source>&amp;Protanopia</source>
        <translation>&amp;Protanopie</translation>
    </message>
    <message>
        <source>Deuteranopia</source>
        <translation>Deuteranopie</translation>
    </message>
    <message>
        <source>&amp;Deuteranopia</source>
        <translation>&amp;Deuteranopie</translation>
    </message>
    <message>
        <source>Tritanopia</source>
        <translation>Tritanopie</translation>
    </message>
    <message>
        <source>&amp;Tritanopia</source>
        <translation>&amp;Tritanopie</translation>
    </message>
</context>
<context>
    <name>vantrel::CVantrelDlg</name>
    <message>
        <source>Uni Index</source>
        <translation>Uni-Index</translation>
    </message>
</context>
<context>
    <name>vantrel::ClipboardText</name>
    <message>
        <source>value %1 on line %2 of the clipboard is not a number</source>
        <translation>Wert %1 in Zeile %2 der Zwischenablage ist keine Zahl</translation>
    </message>
    <message>
        <source>value %1 on line %2 of the clipboard has text after its digits</source>
        <translation>Wert %1 in Zeile %2 der Zwischenablage hat Text nach den Ziffern</translation>
    </message>
    <message>
        <source>value %1 on line %2 of the clipboard does not fit in 32 bits</source>
        <translation>Wert %1 in Zeile %2 der Zwischenablage passt nicht in 32 Bit</translation>
    </message>
    <message>
        <source>line %1 of the clipboard holds more than eight values</source>
        <translation>Zeile %1 der Zwischenablage enthält mehr als acht Werte</translation>
    </message>
    <message>
        <source>line %1 of the clipboard holds %2 values, not eight</source>
        <translation>Zeile %1 der Zwischenablage enthält %2 Werte statt acht</translation>
    </message>
</context>
<context>
    <name>vantrel::EditCommands</name>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederholen</translation>
    </message>
    <message>
        <source>&amp;Undo %1</source>
        <translation>&amp;Rückgängig: %1</translation>
    </message>
    <message>
        <source>&amp;Redo %1</source>
        <translation>&amp;Wiederholen: %1</translation>
    </message>
    <message>
        <source>Nothing was pasted: %1.</source>
        <translation>Nichts wurde eingefügt: %1.</translation>
    </message>
    <message>
        <source>Nothing was pasted: the clipboard holds no uniform.</source>
        <translation>Nichts wurde eingefügt: Die Zwischenablage enthält keine Uniform.</translation>
    </message>
    <message>
        <source>%1 of the %2 uniforms on the clipboard were pasted; %3 did not fit after the last uniform.</source>
        <translation>%1 der %2 Uniformen in der Zwischenablage wurden eingefügt; %3 passten nicht mehr hinter die letzte Uniform.</translation>
    </message>
</context>
<context>
    <name>vantrel::EditorCommands</name>
    <message>
        <source>&amp;Open...</source>
        <translation>&amp;Öffnen...</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>Sa&amp;ve As...</source>
        <translation>Speichern &amp;unter...</translation>
    </message>
    <message>
        <source>&amp;Export Palette...</source>
        <translation>Palette &amp;exportieren...</translation>
    </message>
    <message>
        <source>&amp;Import Palette...</source>
        <translation>Palette &amp;importieren...</translation>
    </message>
    <message>
        <source>Compare &amp;With...</source>
        <translation>&amp;Vergleichen mit...</translation>
    </message>
    <message>
        <source>Compare With &amp;Disk</source>
        <translation>Mit &amp;Datei auf dem Datenträger vergleichen</translation>
    </message>
    <message>
        <source>&amp;Merge...</source>
        <translation>&amp;Zusammenführen...</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Set Part Co&amp;lour...</source>
        <translation>Teil&amp;farbe festlegen...</translation>
    </message>
    <message>
        <source>Re&amp;vert Uniform</source>
        <translation>Uniform &amp;zurücksetzen</translation>
    </message>
    <message>
        <source>&amp;Copy Uniform</source>
        <translation>Uniform &amp;kopieren</translation>
    </message>
    <message>
        <source>&amp;Paste Uniform</source>
        <translation>Uniform ei&amp;nfügen</translation>
    </message>
    <message>
        <source>Make &amp;Distinct</source>
        <translation>&amp;Unterscheidbar machen</translation>
    </message>
    <message>
        <source>&amp;Overview</source>
        <translation>Ü&amp;bersicht</translation>
    </message>
    <message>
        <source>&amp;Figure</source>
        <translation>&amp;Figur</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>Window Menu</source>
        <translation>Fenstermenü</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>Colour &amp;Vision</source>
        <translation>Farb&amp;sehen</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
</context>
<context>
    <name>vantrel::EditorWords</name>
    <message>
        <source>%1: red %2, green %3, blue %4</source>
        <translation>%1: Rot %2, Grün %3, Blau %4</translation>
    </message>
    <message>
        <source>Uniform %1</source>
        <translation>Uniform %1</translation>
    </message>
    <message>
        <source>changed</source>
        <translation>geändert</translation>
    </message>
</context>
<context>
    <name>vantrel::FigureWindow</name>
    <message>
        <source>Uniform %1, %2</source>
        <translation>Uniform %1, %2</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Hell</translation>
    </message>
    <message>
        <source>Mid-grey</source>
        <translation>Mittelgrau</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>Dunkel</translation>
    </message>
    <message>
        <source>Checkered</source>
        <translation>Kariert</translation>
    </message>
    <message>
        <source>Figure</source>
        <translation>Figur</translation>
    </message>
    <message>
        <source>&amp;Background:</source>
        <translation>&amp;Hintergrund:</translation>
    </message>
    <message>
        <source>&amp;Clear Pins</source>
        <translation>Angeheftete &amp;lösen</translation>
    </message>
    <message>
        <source>No uniform to show</source>
        <translation>Keine Uniform anzuzeigen</translation>
    </message>
    <message>
        <source>The uniform shown in the main window</source>
        <translation>Die im Hauptfenster gezeigte Uniform</translation>
    </message>
    <message>
        <source>A pinned uniform</source>
        <translation>Eine angeheftete Uniform</translation>
    </message>
    <message>
        <source>pinned</source>
        <translation>angeheftet</translation>
    </message>
    <message>
        <source>Compare &amp;Visions</source>
        <translation>Farbsehen &amp;vergleichen</translation>
    </message>
    <message>
        <source>The current uniform as each colour vision sees it</source>
        <translation>Die aktuelle Uniform, wie jedes Farbsehen sie sieht</translation>
    </message>
    <message>
        <source>Uniform %1 as seen with %2</source>
        <translation>Uniform %1, gesehen mit %2</translation>
    </message>
</context>
<context>
    <name>vantrel::FileCommands</name>
    <message>
        <source>Error: Unable to open file.</source>
        <translation>Fehler: Die Datei kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>Error: Unable to save file.</source>
        <translation>Fehler: Die Datei kann nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>Disk full while accessing %1.</source>
        <translation>Der Datenträger ist beim Zugriff auf %1 voll.</translation>
    </message>
    <message>
        <source>The palette would replace the open table. Choose another file.</source>
        <translation>Die Palette würde die geöffnete Tabelle ersetzen. Wählen Sie eine andere Datei.</translation>
    </message>
    <message>
        <source>The table holds no uniform, and a picture needs a row for at least one. Nothing was exported.</source>
        <translation>Die Tabelle enthält keine Uniform, und ein Bild braucht eine Zeile für mindestens eine. Es wurde nichts exportiert.</translation>
    </message>
    <message>
        <source>%1 is %2 text. Save writes it as single-byte text, which the game reads, with characters beyond ASCII in UTF-8. Save?</source>
        <translation>%1 ist %2-Text. Speichern schreibt ihn als Ein-Byte-Text, den das Spiel liest, Zeichen jenseits von ASCII in UTF-8. Speichern?</translation>
    </message>
    <message>
        <source>%1 holds no uniform. Nothing was merged.</source>
        <translation>%1 enthält keine Uniform. Es wurde nichts zusammengeführt.</translation>
    </message>
    <message>
        <source>%1 lacks uniforms %2 of the base; the merged table keeps them from the other tables.</source>
        <translation>%1 fehlen die Uniformen %2 der Basis; die zusammengeführte Tabelle übernimmt sie aus den anderen Tabellen.</translation>
    </message>
    <message>
        <source>Compare With</source>
        <translation>Vergleichen mit</translation>
    </message>
    <message>
        <source>Merge: Choose the Base</source>
        <translation>Zusammenführen: Basis wählen</translation>
    </message>
    <message>
        <source>Merge: Choose the Mods</source>
        <translation>Zusammenführen: Mods wählen</translation>
    </message>
    <message>
        <source>Merge</source>
        <translation>Zusammenführen</translation>
    </message>
</context>
<context>
    <name>vantrel::FileSession</name>
    <message>
        <source>Error: Unable to open file.</source>
        <translation>Fehler: Die Datei kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>You have unsaved changes which will be lost. Are you sure you want to load a new file?</source>
        <translation>Sie haben ungespeicherte Änderungen, die verloren gehen. Möchten Sie wirklich eine neue Datei laden?</translation>
    </message>
    <message>
        <source>An unknown error occurred while accessing %1.</source>
        <translation>Beim Zugriff auf %1 ist ein unbekannter Fehler aufgetreten.</translation>
    </message>
    <message>
        <source>A byte-order mark starts %1. It is read as ordinary text: the first line may be taken for a uniform, and every uniform after it moves down by one. Save the file without the mark.</source>
        <translation>%1 beginnt mit einer Byte-Reihenfolge-Markierung. Sie wird als gewöhnlicher Text gelesen: Die erste Zeile kann als Uniform gelten, und jede Uniform danach rückt um eins nach unten. Speichern Sie die Datei ohne die Markierung.</translation>
    </message>
    <message>
        <source>%1 is %2 text, and the game reads single-byte text: read as it stands, every value would be 0. Open it converted? The table stays unsaved until Save writes it as single-byte text.</source>
        <translation>%1 ist %2-Text, das Spiel liest aber Ein-Byte-Text: So gelesen, wäre jeder Wert 0. Umgewandelt öffnen? Die Tabelle bleibt ungespeichert, bis Speichern sie als Ein-Byte-Text schreibt.</translation>
    </message>
    <message>
        <source>The lines of %1 end in CR alone, and the game takes only LF for a line end: it reads the file as one line. Uniforms read: %2. Saving keeps every byte after the first uniform&apos;s values.</source>
        <translation>Die Zeilen von %1 enden mit CR allein, das Spiel nimmt aber nur LF als Zeilenende: Es liest die Datei als eine Zeile. Gelesene Uniformen: %2. Speichern behält jedes Byte nach den Werten der ersten Uniform.</translation>
    </message>
    <message>
        <source>In %1, the lines of uniforms %2 have text after their values. It is kept as it stands, and the game does not read it.</source>
        <translation>In %1 steht in den Zeilen der Uniformen %2 Text nach den Werten. Er bleibt, wie er ist, und das Spiel liest ihn nicht.</translation>
    </message>
    <message>
        <source>%1 was changed by another program. Reload it?</source>
        <translation>%1 wurde von einem anderen Programm geändert. Neu laden?</translation>
    </message>
    <message>
        <source> Your unsaved changes will be lost.</source>
        <translation> Ihre ungespeicherten Änderungen gehen verloren.</translation>
    </message>
    <message>
        <source>You have unsaved changes. Are you sure you want to exit?</source>
        <translation>Sie haben ungespeicherte Änderungen. Möchten Sie das Programm wirklich beenden?</translation>
    </message>
</context>
<context>
    <name>vantrel::LookAlikeModel</name>
    <message>
        <source>%1 of uniforms %2 and %3</source>
        <translation>%1 der Uniformen %2 und %3</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1 und %2</translation>
    </message>
    <message>
        <source>Uniforms</source>
        <translation>Uniformen</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>Abstand</translation>
    </message>
    <message>
        <source>Closer than the target of %1: </source>
        <translation>Näher als das Ziel von %1: </translation>
    </message>
    <message>
        <source>Parts</source>
        <translation>Teile</translation>
    </message>
    <message>
        <source>Closest for</source>
        <translation>Am nächsten bei</translation>
    </message>
    <message>
        <source>Painted as seen with %1</source>
        <translation>Dargestellt, wie man es mit %1 sieht</translation>
    </message>
</context>
<context>
    <name>vantrel::MergeConflictModel</name>
    <message>
        <source>absent</source>
        <translation>fehlt</translation>
    </message>
    <message>
        <source>base</source>
        <translation>Basis</translation>
    </message>
    <message>
        <source>edited</source>
        <translation>bearbeitet</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Uniform</source>
        <translation>Uniform</translation>
    </message>
    <message>
        <source>Part</source>
        <translation>Teil</translation>
    </message>
    <message>
        <source>Base</source>
        <translation>Basis</translation>
    </message>
    <message>
        <source>Table holds</source>
        <translation>Tabelle enthält</translation>
    </message>
</context>
<context>
    <name>vantrel::MergeWindow</name>
    <message>
        <source>Merge Conflicts</source>
        <translation>Konflikte beim Zusammenführen</translation>
    </message>
    <message>
        <source>The mods changed these parts in different ways; the table holds the first mod&apos;s word. Choose the word that should win.</source>
        <translation>Die Mods haben diese Teile verschieden geändert; die Tabelle enthält das Wort des ersten Mods. Wählen Sie das Wort, das gelten soll.</translation>
    </message>
    <message>
        <source>Merge conflicts</source>
        <translation>Konflikte beim Zusammenführen</translation>
    </message>
    <message>
        <source>Use for This &amp;Part</source>
        <translation>Für diesen &amp;Teil übernehmen</translation>
    </message>
    <message>
        <source>Use for Every Conflict of This &amp;Uniform</source>
        <translation>Für jeden Konflikt dieser &amp;Uniform übernehmen</translation>
    </message>
    <message>
        <source>Take %1 for %2 of uniform %3</source>
        <translation>%1 für %2 von Uniform %3 übernehmen</translation>
    </message>
    <message>
        <source>Take %1 for uniform %2</source>
        <translation>%1 für Uniform %2 übernehmen</translation>
    </message>
    <message>
        <source>The merge was undone. Redo brings these conflicts back.</source>
        <translation>Das Zusammenführen wurde rückgängig gemacht. Wiederholen bringt diese Konflikte zurück.</translation>
    </message>
</context>
<context>
    <name>vantrel::OffsetEditor</name>
    <message>
        <source>%1 %2 offset</source>
        <translation>%1: Versatz %2</translation>
    </message>
</context>
<context>
    <name>vantrel::OverviewWindow</name>
    <message>
        <source>Uniforms</source>
        <translation>Uniformen</translation>
    </message>
    <message>
        <source>&amp;Pin in Figure</source>
        <translation>In Figur &amp;anheften</translation>
    </message>
    <message>
        <source>Parts:</source>
        <translation>Teile:</translation>
    </message>
    <message>
        <source>Look-alikes</source>
        <translation>Ähnliche</translation>
    </message>
    <message>
        <source>Uniforms and look-alikes</source>
        <translation>Uniformen und Ähnliche</translation>
    </message>
    <message>
        <source>&amp;Uniforms</source>
        <translation>&amp;Uniformen</translation>
    </message>
    <message>
        <source>&amp;Look-alikes</source>
        <translation>Ä&amp;hnliche</translation>
    </message>
    <message>
        <source>Uniforms compared with %1</source>
        <translation>Uniformen verglichen mit %1</translation>
    </message>
    <message>
        <source>Everyone</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>&amp;Measured for:</source>
        <translation>&amp;Gemessen für:</translation>
    </message>
    <message>
        <source>Measured for</source>
        <translation>Gemessen für</translation>
    </message>
    <message>
        <source>Target</source>
        <translation>Ziel</translation>
    </message>
    <message>
        <source>Pairs closer than this are marked</source>
        <translation>Paare, die näher liegen, werden markiert</translation>
    </message>
    <message>
        <source>&amp;Target:</source>
        <translation>&amp;Ziel:</translation>
    </message>
    <message>
        <source>&amp;Separate All...</source>
        <translation>Alle &amp;trennen...</translation>
    </message>
    <message>
        <source>%1 (as viewed)</source>
        <translation>%1 (wie angezeigt)</translation>
    </message>
    <message numerus="yes">
        <source>Separate %n uniform(s)</source>
        <translation>
            <numerusform>%n Uniform trennen</numerusform>
            <numerusform>%n Uniformen trennen</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>vantrel::PaletteCommands</name>
    <message>
        <source>Uniform %1 %2: %3 is painted as %4</source>
        <translation>Uniform %1 %2: %3 wird als %4 gemalt</translation>
    </message>
    <message>
        <source>and %1 more</source>
        <translation>und %1 weitere</translation>
    </message>
    <message>
        <source>%1 is not a palette: its name must end in %2.</source>
        <translation>%1 ist keine Palette: Ihr Name muss auf %2 enden.</translation>
    </message>
    <message>
        <source>Nothing was imported from %1: %2.</source>
        <translation>Aus %1 wurde nichts importiert: %2.</translation>
    </message>
    <message>
        <source>Import palette %1</source>
        <translation>Palette %1 importieren</translation>
    </message>
    <message>
        <source>Error: Unable to open file.</source>
        <translation>Fehler: Die Datei kann nicht geöffnet werden.</translation>
    </message>
    <message numerus="yes">
        <source>%n colour(s) of the palette cannot be shown exactly:</source>
        <translation>
            <numerusform>Eine Farbe der Palette kann nicht genau gezeigt werden:</numerusform>
            <numerusform>%n Farben der Palette können nicht genau gezeigt werden:</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>vantrel::QtUserPrompts</name>
    <message>
        <source>PNG Image</source>
        <translation>PNG-Bild</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Text Files (*.txt)</source>
        <translation>Textdateien (*.txt)</translation>
    </message>
    <message>
        <source>All Files (*.*)</source>
        <translation>Alle Dateien (*.*)</translation>
    </message>
    <message>
        <source>Export Palette</source>
        <translation>Palette exportieren</translation>
    </message>
    <message>
        <source>Import Palette</source>
        <translation>Palette importieren</translation>
    </message>
    <message>
        <source>Palettes (%1)</source>
        <translation>Paletten (%1)</translation>
    </message>
</context>
<context>
    <name>vantrel::RecoveryFile</name>
    <message>
        <source>it is not a recovery file of this editor</source>
        <translation>sie ist keine Wiederherstellungsdatei dieses Editors</translation>
    </message>
    <message>
        <source>it was written by a newer version of the editor</source>
        <translation>sie wurde von einer neueren Version des Editors geschrieben</translation>
    </message>
    <message>
        <source>it is incomplete</source>
        <translation>sie ist unvollständig</translation>
    </message>
</context>
<context>
    <name>vantrel::RecoveryStore</name>
    <message>
        <source>today %1</source>
        <translation>heute %1</translation>
    </message>
    <message>
        <source>yesterday %1</source>
        <translation>gestern %1</translation>
    </message>
    <message>
        <source>its tables cannot be read</source>
        <translation>ihre Tabellen können nicht gelesen werden</translation>
    </message>
    <message>
        <source>A recovery file cannot be read: %1. It was kept as %2.</source>
        <translation>Eine Wiederherstellungsdatei kann nicht gelesen werden: %1. Sie wurde als %2 aufbewahrt.</translation>
    </message>
    <message>
        <source>A recovery file cannot be read: %1. It was left as %2.</source>
        <translation>Eine Wiederherstellungsdatei kann nicht gelesen werden: %1. Sie bleibt als %2 liegen.</translation>
    </message>
    <message>
        <source>Vantrel was closed without saving changes to a new table (%1). Recover them?</source>
        <translation>Vantrel wurde geschlossen, ohne Änderungen an einer neuen Tabelle zu speichern (%1). Wiederherstellen?</translation>
    </message>
    <message>
        <source>Vantrel was closed without saving changes to %1 (%2). Recover them?</source>
        <translation>Vantrel wurde geschlossen, ohne Änderungen an %1 zu speichern (%2). Wiederherstellen?</translation>
    </message>
    <message>
        <source> The file is no longer there as it was; Save As keeps the recovered table.</source>
        <translation> Die Datei ist nicht mehr so da, wie sie war; Speichern unter bewahrt die wiederhergestellte Tabelle.</translation>
    </message>
    <message>
        <source> The file has been changed since; what differs from it now is marked.</source>
        <translation> Die Datei wurde inzwischen geändert; was jetzt von ihr abweicht, ist markiert.</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Your edits are not being kept for recovery: if Vantrel ends unexpectedly, they are lost.

%1

Save your work, and make room on the disk or make one of these folders writable. Vantrel keeps trying.</source>
        <translation>Ihre Änderungen werden nicht für die Wiederherstellung aufbewahrt: Endet Vantrel unerwartet, sind sie verloren.

%1

Speichern Sie Ihre Arbeit, und schaffen Sie Platz auf dem Datenträger oder machen Sie einen dieser Ordner beschreibbar. Vantrel versucht es weiter.</translation>
    </message>
    <message>
        <source>the folder cannot be made</source>
        <translation>der Ordner kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>the folder belongs to another user</source>
        <translation>der Ordner gehört einem anderen Benutzer</translation>
    </message>
    <message>
        <source>no file can be made in it</source>
        <translation>darin kann keine Datei angelegt werden</translation>
    </message>
    <message>
        <source>the file could not be written whole; the disk may be full</source>
        <translation>die Datei konnte nicht vollständig geschrieben werden; der Datenträger ist vielleicht voll</translation>
    </message>
    <message>
        <source>Your edits are kept for recovery in %1, a folder that is often emptied when the computer restarts, because this one cannot take them:

%2

Save your work, and make that folder writable.</source>
        <translation>Ihre Änderungen werden zur Wiederherstellung in %1 aufbewahrt, einem Ordner, der beim Neustart des Computers oft geleert wird, weil dieser sie nicht aufnehmen kann:

%2

Speichern Sie Ihre Arbeit, und machen Sie jenen Ordner beschreibbar.</translation>
    </message>
</context>
<context>
    <name>vantrel::SeparateDialog</name>
    <message>
        <source>Separate All</source>
        <translation>Alle trennen</translation>
    </message>
    <message>
        <source>Target</source>
        <translation>Ziel</translation>
    </message>
    <message>
        <source>Keep uniforms</source>
        <translation>Uniformen behalten</translation>
    </message>
    <message>
        <source>for example 0-15,40</source>
        <translation>zum Beispiel 0-15,40</translation>
    </message>
    <message>
        <source>Parts %1, measured for %2.</source>
        <translation>Teile %1, gemessen für %2.</translation>
    </message>
    <message>
        <source>everyone</source>
        <translation>alle</translation>
    </message>
    <message>
        <source>&amp;Target:</source>
        <translation>&amp;Ziel:</translation>
    </message>
    <message>
        <source>&amp;Keep uniforms:</source>
        <translation>Uniformen &amp;behalten:</translation>
    </message>
    <message>
        <source>&amp;Separate</source>
        <translation>&amp;Trennen</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Fortschritt</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Ergebnis</translation>
    </message>
    <message>
        <source>The range %1 runs backwards.</source>
        <translation>Der Bereich %1 läuft rückwärts.</translation>
    </message>
    <message>
        <source>There is no uniform %1; the table has uniforms 0 to %2.</source>
        <translation>Es gibt keine Uniform %1; die Tabelle hat die Uniformen 0 bis %2.</translation>
    </message>
    <message>
        <source>List the uniforms to keep as numbers and ranges, like 0-15,40.</source>
        <translation>Geben Sie die zu behaltenden Uniformen als Zahlen und Bereiche an, etwa 0-15,40.</translation>
    </message>
    <message>
        <source>Searching...</source>
        <translation>Suche läuft...</translation>
    </message>
    <message>
        <source>The target of %1 was not reached; this is the best found.</source>
        <translation>Das Ziel von %1 wurde nicht erreicht; dies ist das beste Ergebnis.</translation>
    </message>
    <message>
        <source>none</source>
        <translation>keiner</translation>
    </message>
    <message>
        <source>Uniforms to change</source>
        <translation>Zu ändernde Uniformen</translation>
    </message>
    <message>
        <source>Uniform</source>
        <translation>Uniform</translation>
    </message>
    <message>
        <source>Parts before and after</source>
        <translation>Teile vorher und nachher</translation>
    </message>
    <message>
        <source>&amp;Uniforms to change:</source>
        <translation>Zu ändernde &amp;Uniformen:</translation>
    </message>
    <message>
        <source>&amp;Apply</source>
        <translation>An&amp;wenden</translation>
    </message>
    <message>
        <source>%1 change; untick to keep the uniform as it is</source>
        <translation>%1 ändern sich; Haken entfernen, um die Uniform zu belassen</translation>
    </message>
    <message numerus="yes">
        <source>Smallest distance %1 before, %2 after; %n uniform(s) changed.</source>
        <translation>
            <numerusform>Kleinster Abstand vorher %1, nachher %2; %n Uniform geändert.</numerusform>
            <numerusform>Kleinster Abstand vorher %1, nachher %2; %n Uniformen geändert.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 and %2 are both kept and stay %3 apart.</source>
        <translation>%1 und %2 werden beide behalten und bleiben %3 auseinander.</translation>
    </message>
    <message numerus="yes">
        <source>%n more pair(s) of kept uniforms stay closer.</source>
        <translation>
            <numerusform>%n weiteres Paar behaltener Uniformen bleibt näher beieinander.</numerusform>
            <numerusform>%n weitere Paare behaltener Uniformen bleiben näher beieinander.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>vantrel::UniformDocument</name>
    <message>
        <source>%1 %2 of uniform %3</source>
        <translation>%1 %2 von Uniform %3</translation>
    </message>
    <message>
        <source>%1 colour of uniform %2</source>
        <translation>Farbe %1 von Uniform %2</translation>
    </message>
    <message>
        <source>Revert uniform %1</source>
        <translation>Uniform %1 zurücksetzen</translation>
    </message>
    <message>
        <source>Paste uniform %1</source>
        <translation>Uniform %1 einfügen</translation>
    </message>
    <message>
        <source>Paste uniforms %1 to %2</source>
        <translation>Uniformen %1 bis %2 einfügen</translation>
    </message>
</context>
<context>
    <name>vantrel::UniformListModel</name>
    <message>
        <source>In %1: %2</source>
        <translation>In %1: %2</translation>
    </message>
    <message>
        <source>Not in %1</source>
        <translation>Nicht in %1</translation>
    </message>
    <message>
        <source>absent</source>
        <translation>fehlt</translation>
    </message>
</context>
</TS>
