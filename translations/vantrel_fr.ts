<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
<context>
    <name>Channel</name>
    <message>
        <source>red</source>
        <translation>rouge</translation>
    </message>
    <message>
        <source>green</source>
        <translation>vert</translation>
    </message>
    <message>
        <source>blue</source>
        <translation>bleu</translation>
    </message>
</context>
<context>
    <name>DialogTemplate</name>
    <message>
        <source>Brannock -- Uniform Color Editor</source>
        <translation>Brannock -- Éditeur de couleurs d&apos;uniformes</translation>
    </message>
    <message>
        <source>Uni I&amp;ndex:</source>
        <translation>I&amp;ndex :</translation>
    </message>
    <message>
        <source>Body</source>
        <translation>Corp</translation>
    </message>
    <message>
        <source>Head</source>
        <translation>Tête</translation>
    </message>
    <message>
        <source>Legs</source>
        <translation>Jamb</translation>
    </message>
    <message>
        <source>Belt</source>
        <translation>Cein</translation>
    </message>
    <message>
        <source>Boot</source>
        <translation>Bott</translation>
    </message>
    <message>
        <source>Weap</source>
        <translation>Arme</translation>
    </message>
    <message>
        <source>R</source>
        <translation>R</translation>
    </message>
    <message>
        <source>G</source>
        <translation>V</translation>
    </message>
    <message>
        <source>B</source>
        <translation>B</translation>
    </message>
    <message>
        <source>About Vantrel</source>
        <translation>À propos de Vantrel</translation>
    </message>
    <message>
        <source>Vantrel Version 1.0</source>
        <translation>Vantrel version 1.0</translation>
    </message>
    <message>
        <source>Uniform colour table editor</source>
        <translation>Éditeur de table de couleurs d&apos;uniformes</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Released under the MIT License</source>
        <translation>Publié sous la licence MIT</translation>
    </message>
</context>
<context>
    <name>MakeDistinct</name>
    <message>
        <source>Make uniform %1 distinct</source>
        <translation>Rendre l&apos;uniforme %1 distinct</translation>
    </message>
    <message>
        <source>Uniform %1 is already at least %2 from every other uniform.</source>
        <translation>L&apos;uniforme %1 est déjà à au moins %2 de chaque autre uniforme.</translation>
    </message>
    <message>
        <source>Uniform %1 cannot be brought %2 from every other uniform, nor further from its nearest than it is now (%3).</source>
        <translation>L&apos;uniforme %1 ne peut être mis à %2 de chaque autre uniforme, ni plus loin de son plus proche qu&apos;il ne l&apos;est (%3).</translation>
    </message>
    <message>
        <source>Uniform %1 cannot be brought %2 from every other uniform. The best found puts it %3 from its nearest, against %4 now.

Apply it?</source>
        <translation>L&apos;uniforme %1 ne peut être mis à %2 de chaque autre uniforme. Le meilleur résultat le met à %3 de son plus proche, contre %4 maintenant.

L&apos;appliquer ?</translation>
    </message>
</context>
<context>
    <name>PaletteFormat</name>
    <message>
        <source>GIMP Palette</source>
        <translation>Palette GIMP</translation>
    </message>
    <message>
        <source>Hex Colours</source>
        <translation>Couleurs hexadécimales</translation>
    </message>
    <message>
        <source>JASC Palette</source>
        <translation>Palette JASC</translation>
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
        <translation>Partie 0</translation>
    </message>
    <message>
        <source>Body</source>
        <translation>Corps</translation>
    </message>
    <message>
        <source>Legs</source>
        <translation>Jambes</translation>
    </message>
    <message>
        <source>Head</source>
        <translation>Tête</translation>
    </message>
    <message>
        <source>Belt</source>
        <translation>Ceinture</translation>
    </message>
    <message>
        <source>Boots</source>
        <translation>Bottes</translation>
    </message>
    <message>
        <source>Weapon</source>
        <translation>Arme</translation>
    </message>
    <message>
        <source>Part 7</source>
        <translation>Partie 7</translation>
    </message>
</context>
<context>
    <name>QMessageBox</name>
    <message>
        <source>&amp;Recover</source>
        <translation>&amp;Récupérer</translation>
    </message>
    <message>
        <source>&amp;Discard</source>
        <translation>&amp;Abandonner</translation>
    </message>
    <message>
        <source>&amp;Later</source>
        <translation>&amp;Plus tard</translation>
    </message>
</context>
<context>
    <name>StringTable</name>
    <message>
        <source>&amp;About Vantrel...</source>
        <translation>À &amp;propos de Vantrel...</translation>
    </message>
</context>
<context>
    <name>Vision</name>
    <message>
        <source>Seen with %1</source>
        <translation>Vu avec %1</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normale</translation>
    </message>
    <message>
        <source>&amp;Normal</source>
        <translation>&amp;Normale</translation>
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
        <translation>Deutéranopie</translation>
    </message>
    <message>
        <source>&amp;Deuteranopia</source>
        <translation>&amp;Deutéranopie</translation>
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
        <translation>Index d&apos;uniforme</translation>
    </message>
</context>
<context>
    <name>vantrel::ClipboardText</name>
    <message>
        <source>value %1 on line %2 of the clipboard is not a number</source>
        <translation>la valeur %1 de la ligne %2 du presse-papiers n&apos;est pas un nombre</translation>
    </message>
    <message>
        <source>value %1 on line %2 of the clipboard has text after its digits</source>
        <translation>la valeur %1 de la ligne %2 du presse-papiers a du texte après ses chiffres</translation>
    </message>
    <message>
        <source>value %1 on line %2 of the clipboard does not fit in 32 bits</source>
        <translation>la valeur %1 de la ligne %2 du presse-papiers ne tient pas sur 32 bits</translation>
    </message>
    <message>
        <source>line %1 of the clipboard holds more than eight values</source>
        <translation>la ligne %1 du presse-papiers contient plus de huit valeurs</translation>
    </message>
    <message>
        <source>line %1 of the clipboard holds %2 values, not eight</source>
        <translation>la ligne %1 du presse-papiers contient %2 valeurs au lieu de huit</translation>
    </message>
</context>
<context>
    <name>vantrel::EditCommands</name>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Rétablir</translation>
    </message>
    <message>
        <source>&amp;Undo %1</source>
        <translation>&amp;Annuler : %1</translation>
    </message>
    <message>
        <source>&amp;Redo %1</source>
        <translation>&amp;Rétablir : %1</translation>
    </message>
    <message>
        <source>Nothing was pasted: %1.</source>
        <translation>Rien n&apos;a été collé : %1.</translation>
    </message>
    <message>
        <source>Nothing was pasted: the clipboard holds no uniform.</source>
        <translation>Rien n&apos;a été collé : le presse-papiers ne contient aucun uniforme.</translation>
    </message>
    <message>
        <source>%1 of the %2 uniforms on the clipboard were pasted; %3 did not fit after the last uniform.</source>
        <translation>%1 des %2 uniformes du presse-papiers ont été collés ; %3 ne tenaient plus après le dernier uniforme.</translation>
    </message>
</context>
<context>
    <name>vantrel::EditorCommands</name>
    <message>
        <source>&amp;Open...</source>
        <translation>&amp;Ouvrir...</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Enregistrer</translation>
    </message>
    <message>
        <source>Sa&amp;ve As...</source>
        <translation>Enregistrer &amp;sous...</translation>
    </message>
    <message>
        <source>&amp;Export Palette...</source>
        <translation>E&amp;xporter la palette...</translation>
    </message>
    <message>
        <source>&amp;Import Palette...</source>
        <translation>&amp;Importer une palette...</translation>
    </message>
    <message>
        <source>Compare &amp;With...</source>
        <translation>Co&amp;mparer avec...</translation>
    </message>
    <message>
        <source>Compare With &amp;Disk</source>
        <translation>Comparer avec le &amp;disque</translation>
    </message>
    <message>
        <source>&amp;Merge...</source>
        <translation>F&amp;usionner...</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>Set Part Co&amp;lour...</source>
        <translation>Définir la &amp;couleur de la partie...</translation>
    </message>
    <message>
        <source>Re&amp;vert Uniform</source>
        <translation>Ré&amp;initialiser l&apos;uniforme</translation>
    </message>
    <message>
        <source>&amp;Copy Uniform</source>
        <translation>Co&amp;pier l&apos;uniforme</translation>
    </message>
    <message>
        <source>&amp;Paste Uniform</source>
        <translation>C&amp;oller l&apos;uniforme</translation>
    </message>
    <message>
        <source>Make &amp;Distinct</source>
        <translation>Rendre &amp;distinct</translation>
    </message>
    <message>
        <source>&amp;Overview</source>
        <translation>&amp;Vue d&apos;ensemble</translation>
    </message>
    <message>
        <source>&amp;Figure</source>
        <translation>&amp;Figurine</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Fermer</translation>
    </message>
    <message>
        <source>Window Menu</source>
        <translation>Menu de la fenêtre</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>É&amp;dition</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Affichage</translation>
    </message>
    <message>
        <source>Colour &amp;Vision</source>
        <translation>Vision des &amp;couleurs</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>A&amp;ide</translation>
    </message>
</context>
<context>
    <name>vantrel::EditorWords</name>
    <message>
        <source>%1: red %2, green %3, blue %4</source>
        <translation>%1 : rouge %2, vert %3, bleu %4</translation>
    </message>
    <message>
        <source>Uniform %1</source>
        <translation>Uniforme %1</translation>
    </message>
    <message>
        <source>changed</source>
        <translation>modifié</translation>
    </message>
</context>
<context>
    <name>vantrel::FigureWindow</name>
    <message>
        <source>Uniform %1, %2</source>
        <translation>Uniforme %1, %2</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Clair</translation>
    </message>
    <message>
        <source>Mid-grey</source>
        <translation>Gris moyen</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>Sombre</translation>
    </message>
    <message>
        <source>Checkered</source>
        <translation>Damier</translation>
    </message>
    <message>
        <source>Figure</source>
        <translation>Figurine</translation>
    </message>
    <message>
        <source>&amp;Background:</source>
        <translation>&amp;Fond :</translation>
    </message>
    <message>
        <source>&amp;Clear Pins</source>
        <translation>&amp;Retirer les épingles</translation>
    </message>
    <message>
        <source>No uniform to show</source>
        <translation>Aucun uniforme à afficher</translation>
    </message>
    <message>
        <source>The uniform shown in the main window</source>
        <translation>L&apos;uniforme affiché dans la fenêtre principale</translation>
    </message>
    <message>
        <source>A pinned uniform</source>
        <translation>Un uniforme épinglé</translation>
    </message>
    <message>
        <source>pinned</source>
        <translation>épinglé</translation>
    </message>
    <message>
        <source>Compare &amp;Visions</source>
        <translation>Comparer les &amp;visions</translation>
    </message>
    <message>
        <source>The current uniform as each colour vision sees it</source>
        <translation>L&apos;uniforme courant tel que chaque vision des couleurs le voit</translation>
    </message>
    <message>
        <source>Uniform %1 as seen with %2</source>
        <translation>Uniforme %1 vu avec %2</translation>
    </message>
</context>
<context>
    <name>vantrel::FileCommands</name>
    <message>
        <source>Error: Unable to open file.</source>
        <translation>Erreur : impossible d&apos;ouvrir le fichier.</translation>
    </message>
    <message>
        <source>Error: Unable to save file.</source>
        <translation>Erreur : impossible d&apos;enregistrer le fichier.</translation>
    </message>
    <message>
        <source>Disk full while accessing %1.</source>
        <translation>Disque plein lors de l&apos;accès à %1.</translation>
    </message>
    <message>
        <source>The palette would replace the open table. Choose another file.</source>
        <translation>La palette remplacerait la table ouverte. Choisissez un autre fichier.</translation>
    </message>
    <message>
        <source>The table holds no uniform, and a picture needs a row for at least one. Nothing was exported.</source>
        <translation>La table ne contient aucun uniforme, et une image a besoin d&apos;une ligne pour au moins un. Rien n&apos;a été exporté.</translation>
    </message>
    <message>
        <source>%1 is %2 text. Save writes it as single-byte text, which the game reads, with characters beyond ASCII in UTF-8. Save?</source>
        <translation>%1 est un texte %2. Enregistrer l&apos;écrit en texte à un octet, que lit le jeu, les caractères hors ASCII en UTF-8. Enregistrer ?</translation>
    </message>
    <message>
        <source>%1 holds no uniform. Nothing was merged.</source>
        <translation>%1 ne contient aucun uniforme. Rien n’a été fusionné.</translation>
    </message>
    <message>
        <source>%1 lacks uniforms %2 of the base; the merged table keeps them from the other tables.</source>
        <translation>Il manque à %1 les uniformes %2 de la base ; la table fusionnée les reprend des autres tables.</translation>
    </message>
    <message>
        <source>Compare With</source>
        <translation>Comparer avec</translation>
    </message>
    <message>
        <source>Merge: Choose the Base</source>
        <translation>Fusionner : choisir la base</translation>
    </message>
    <message>
        <source>Merge: Choose the Mods</source>
        <translation>Fusionner : choisir les mods</translation>
    </message>
    <message>
        <source>Merge</source>
        <translation>Fusionner</translation>
    </message>
</context>
<context>
    <name>vantrel::FileSession</name>
    <message>
        <source>Error: Unable to open file.</source>
        <translation>Erreur : impossible d&apos;ouvrir le fichier.</translation>
    </message>
    <message>
        <source>You have unsaved changes which will be lost. Are you sure you want to load a new file?</source>
        <translation>Vous avez des modifications non enregistrées qui seront perdues. Voulez-vous vraiment charger un nouveau fichier ?</translation>
    </message>
    <message>
        <source>An unknown error occurred while accessing %1.</source>
        <translation>Une erreur inconnue s&apos;est produite lors de l&apos;accès à %1.</translation>
    </message>
    <message>
        <source>A byte-order mark starts %1. It is read as ordinary text: the first line may be taken for a uniform, and every uniform after it moves down by one. Save the file without the mark.</source>
        <translation>%1 commence par une marque d’ordre des octets. Elle est lue comme du texte ordinaire : la première ligne peut être prise pour un uniforme, et chaque uniforme qui suit descend d’un rang. Enregistrez le fichier sans la marque.</translation>
    </message>
    <message>
        <source>%1 is %2 text, and the game reads single-byte text: read as it stands, every value would be 0. Open it converted? The table stays unsaved until Save writes it as single-byte text.</source>
        <translation>%1 est un texte %2, et le jeu lit du texte à un octet : lue telle quelle, chaque valeur vaudrait 0. L&apos;ouvrir convertie ? La table reste non enregistrée jusqu&apos;à ce qu&apos;Enregistrer l&apos;écrive en texte à un octet.</translation>
    </message>
    <message>
        <source>The lines of %1 end in CR alone, and the game takes only LF for a line end: it reads the file as one line. Uniforms read: %2. Saving keeps every byte after the first uniform&apos;s values.</source>
        <translation>Les lignes de %1 finissent par CR seul, et le jeu ne prend que LF pour une fin de ligne : il lit le fichier comme une seule ligne. Uniformes lus : %2. L&apos;enregistrement garde chaque octet après les valeurs du premier uniforme.</translation>
    </message>
    <message>
        <source>In %1, the lines of uniforms %2 have text after their values. It is kept as it stands, and the game does not read it.</source>
        <translation>Dans %1, les lignes des uniformes %2 ont du texte après leurs valeurs. Il est gardé tel quel, et le jeu ne le lit pas.</translation>
    </message>
    <message>
        <source>%1 was changed by another program. Reload it?</source>
        <translation>%1 a été modifié par un autre programme. Le recharger ?</translation>
    </message>
    <message>
        <source> Your unsaved changes will be lost.</source>
        <translation> Vos modifications non enregistrées seront perdues.</translation>
    </message>
    <message>
        <source>You have unsaved changes. Are you sure you want to exit?</source>
        <translation>Vous avez des modifications non enregistrées. Voulez-vous vraiment quitter ?</translation>
    </message>
</context>
<context>
    <name>vantrel::LookAlikeModel</name>
    <message>
        <source>%1 of uniforms %2 and %3</source>
        <translation>%1 des uniformes %2 et %3</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1 et %2</translation>
    </message>
    <message>
        <source>Uniforms</source>
        <translation>Uniformes</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>Distance</translation>
    </message>
    <message>
        <source>Closer than the target of %1: </source>
        <translation>Plus proche que l&apos;objectif de %1 : </translation>
    </message>
    <message>
        <source>Parts</source>
        <translation>Parties</translation>
    </message>
    <message>
        <source>Closest for</source>
        <translation>Le plus proche pour</translation>
    </message>
    <message>
        <source>Painted as seen with %1</source>
        <translation>Peint tel que vu avec %1</translation>
    </message>
</context>
<context>
    <name>vantrel::MergeConflictModel</name>
    <message>
        <source>absent</source>
        <translation>absent</translation>
    </message>
    <message>
        <source>base</source>
        <translation>base</translation>
    </message>
    <message>
        <source>edited</source>
        <translation>modifié</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1 : %2</translation>
    </message>
    <message>
        <source>Uniform</source>
        <translation>Uniforme</translation>
    </message>
    <message>
        <source>Part</source>
        <translation>Partie</translation>
    </message>
    <message>
        <source>Base</source>
        <translation>Base</translation>
    </message>
    <message>
        <source>Table holds</source>
        <translation>Dans la table</translation>
    </message>
</context>
<context>
    <name>vantrel::MergeWindow</name>
    <message>
        <source>Merge Conflicts</source>
        <translation>Conflits de fusion</translation>
    </message>
    <message>
        <source>The mods changed these parts in different ways; the table holds the first mod&apos;s word. Choose the word that should win.</source>
        <translation>Les mods ont changé ces parties de façons différentes ; la table garde le mot du premier mod. Choisissez le mot qui doit l&apos;emporter.</translation>
    </message>
    <message>
        <source>Merge conflicts</source>
        <translation>Conflits de fusion</translation>
    </message>
    <message>
        <source>Use for This &amp;Part</source>
        <translation>Utiliser pour cette &amp;partie</translation>
    </message>
    <message>
        <source>Use for Every Conflict of This &amp;Uniform</source>
        <translation>Utiliser pour chaque conflit de cet &amp;uniforme</translation>
    </message>
    <message>
        <source>Take %1 for %2 of uniform %3</source>
        <translation>Prendre %1 pour %2 de l&apos;uniforme %3</translation>
    </message>
    <message>
        <source>Take %1 for uniform %2</source>
        <translation>Prendre %1 pour l&apos;uniforme %2</translation>
    </message>
    <message>
        <source>The merge was undone. Redo brings these conflicts back.</source>
        <translation>La fusion a été annulée. Rétablir ramène ces conflits.</translation>
    </message>
</context>
<context>
    <name>vantrel::OffsetEditor</name>
    <message>
        <source>%1 %2 offset</source>
        <translation>%1 : décalage %2</translation>
    </message>
</context>
<context>
    <name>vantrel::OverviewWindow</name>
    <message>
        <source>Uniforms</source>
        <translation>Uniformes</translation>
    </message>
    <message>
        <source>&amp;Pin in Figure</source>
        <translation>É&amp;pingler dans la figurine</translation>
    </message>
    <message>
        <source>Parts:</source>
        <translation>Parties :</translation>
    </message>
    <message>
        <source>Look-alikes</source>
        <translation>Sosies</translation>
    </message>
    <message>
        <source>Uniforms and look-alikes</source>
        <translation>Uniformes et sosies</translation>
    </message>
    <message>
        <source>&amp;Uniforms</source>
        <translation>&amp;Uniformes</translation>
    </message>
    <message>
        <source>&amp;Look-alikes</source>
        <translation>&amp;Sosies</translation>
    </message>
    <message>
        <source>Uniforms compared with %1</source>
        <translation>Uniformes comparés avec %1</translation>
    </message>
    <message>
        <source>Everyone</source>
        <translation>Tout le monde</translation>
    </message>
    <message>
        <source>&amp;Measured for:</source>
        <translation>&amp;Mesuré pour :</translation>
    </message>
    <message>
        <source>Measured for</source>
        <translation>Mesuré pour</translation>
    </message>
    <message>
        <source>Target</source>
        <translation>Objectif</translation>
    </message>
    <message>
        <source>Pairs closer than this are marked</source>
        <translation>Les paires plus proches sont marquées</translation>
    </message>
    <message>
        <source>&amp;Target:</source>
        <translation>&amp;Objectif :</translation>
    </message>
    <message>
        <source>&amp;Separate All...</source>
        <translation>&amp;Tout séparer...</translation>
    </message>
    <message>
        <source>%1 (as viewed)</source>
        <translation>%1 (comme affiché)</translation>
    </message>
    <message numerus="yes">
        <source>Separate %n uniform(s)</source>
        <translation>
            <numerusform>Séparer %n uniforme</numerusform>
            <numerusform>Séparer %n uniformes</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>vantrel::PaletteCommands</name>
    <message>
        <source>Uniform %1 %2: %3 is painted as %4</source>
        <translation>Uniforme %1 %2 : %3 est peint en %4</translation>
    </message>
    <message>
        <source>and %1 more</source>
        <translation>et %1 de plus</translation>
    </message>
    <message>
        <source>%1 is not a palette: its name must end in %2.</source>
        <translation>%1 n&apos;est pas une palette : son nom doit finir par %2.</translation>
    </message>
    <message>
        <source>Nothing was imported from %1: %2.</source>
        <translation>Rien n&apos;a été importé de %1 : %2.</translation>
    </message>
    <message>
        <source>Import palette %1</source>
        <translation>Importer la palette %1</translation>
    </message>
    <message>
        <source>Error: Unable to open file.</source>
        <translation>Erreur : impossible d&apos;ouvrir le fichier.</translation>
    </message>
    <message numerus="yes">
        <source>%n colour(s) of the palette cannot be shown exactly:</source>
        <translation>
            <numerusform>Une couleur de la palette ne peut pas être montrée exactement :</numerusform>
            <numerusform>%n couleurs de la palette ne peuvent pas être montrées exactement :</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>vantrel::QtUserPrompts</name>
    <message>
        <source>PNG Image</source>
        <translation>Image PNG</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>Text Files (*.txt)</source>
        <translation>Fichiers texte (*.txt)</translation>
    </message>
    <message>
        <source>All Files (*.*)</source>
        <translation>Tous les fichiers (*.*)</translation>
    </message>
    <message>
        <source>Export Palette</source>
        <translation>Exporter la palette</translation>
    </message>
    <message>
        <source>Import Palette</source>
        <translation>Importer une palette</translation>
    </message>
    <message>
        <source>Palettes (%1)</source>
        <translation>Palettes (%1)</translation>
    </message>
</context>
<context>
    <name>vantrel::RecoveryFile</name>
    <message>
        <source>it is not a recovery file of this editor</source>
        <translation>ce n&apos;est pas un fichier de récupération de cet éditeur</translation>
    </message>
    <message>
        <source>it was written by a newer version of the editor</source>
        <translation>il a été écrit par une version plus récente de l&apos;éditeur</translation>
    </message>
    <message>
        <source>it is incomplete</source>
        <translation>il est incomplet</translation>
    </message>
</context>
<context>
    <name>vantrel::RecoveryStore</name>
    <message>
        <source>today %1</source>
        <translation>aujourd&apos;hui %1</translation>
    </message>
    <message>
        <source>yesterday %1</source>
        <translation>hier %1</translation>
    </message>
    <message>
        <source>its tables cannot be read</source>
        <translation>ses tables ne peuvent pas être lues</translation>
    </message>
    <message>
        <source>A recovery file cannot be read: %1. It was kept as %2.</source>
        <translation>Un fichier de récupération ne peut pas être lu : %1. Il a été gardé sous %2.</translation>
    </message>
    <message>
        <source>A recovery file cannot be read: %1. It was left as %2.</source>
        <translation>Un fichier de récupération ne peut pas être lu : %1. Il reste sous %2.</translation>
    </message>
    <message>
        <source>Vantrel was closed without saving changes to a new table (%1). Recover them?</source>
        <translation>Vantrel a été fermé sans enregistrer les modifications d&apos;une nouvelle table (%1). Les récupérer ?</translation>
    </message>
    <message>
        <source>Vantrel was closed without saving changes to %1 (%2). Recover them?</source>
        <translation>Vantrel a été fermé sans enregistrer les modifications de %1 (%2). Les récupérer ?</translation>
    </message>
    <message>
        <source> The file is no longer there as it was; Save As keeps the recovered table.</source>
        <translation> Le fichier n&apos;est plus tel qu&apos;il était ; Enregistrer sous garde la table récupérée.</translation>
    </message>
    <message>
        <source> The file has been changed since; what differs from it now is marked.</source>
        <translation> Le fichier a été modifié depuis ; ce qui en diffère maintenant est marqué.</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1 : %2</translation>
    </message>
    <message>
        <source>Your edits are not being kept for recovery: if Vantrel ends unexpectedly, they are lost.

%1

Save your work, and make room on the disk or make one of these folders writable. Vantrel keeps trying.</source>
        <translation>Vos modifications ne sont pas conservées pour la récupération : si Vantrel se termine de façon inattendue, elles sont perdues.

%1

Enregistrez votre travail, et libérez de la place sur le disque ou rendez l’un de ces dossiers accessible en écriture. Vantrel continue d’essayer.</translation>
    </message>
    <message>
        <source>the folder cannot be made</source>
        <translation>le dossier ne peut pas être créé</translation>
    </message>
    <message>
        <source>the folder belongs to another user</source>
        <translation>le dossier appartient à un autre utilisateur</translation>
    </message>
    <message>
        <source>no file can be made in it</source>
        <translation>aucun fichier ne peut y être créé</translation>
    </message>
    <message>
        <source>the file could not be written whole; the disk may be full</source>
        <translation>le fichier n’a pas pu être écrit entièrement ; le disque est peut-être plein</translation>
    </message>
    <message>
        <source>Your edits are kept for recovery in %1, a folder that is often emptied when the computer restarts, because this one cannot take them:

%2

Save your work, and make that folder writable.</source>
        <translation>Vos modifications sont gardées pour la récupération dans %1, un dossier souvent vidé au redémarrage de l&apos;ordinateur, car celui-ci ne peut pas les prendre :

%2

Enregistrez votre travail, et rendez ce dossier accessible en écriture.</translation>
    </message>
</context>
<context>
    <name>vantrel::SeparateDialog</name>
    <message>
        <source>Separate All</source>
        <translation>Tout séparer</translation>
    </message>
    <message>
        <source>Target</source>
        <translation>Objectif</translation>
    </message>
    <message>
        <source>Keep uniforms</source>
        <translation>Garder les uniformes</translation>
    </message>
    <message>
        <source>for example 0-15,40</source>
        <translation>par exemple 0-15,40</translation>
    </message>
    <message>
        <source>Parts %1, measured for %2.</source>
        <translation>Parties %1, mesuré pour %2.</translation>
    </message>
    <message>
        <source>everyone</source>
        <translation>tout le monde</translation>
    </message>
    <message>
        <source>&amp;Target:</source>
        <translation>&amp;Objectif :</translation>
    </message>
    <message>
        <source>&amp;Keep uniforms:</source>
        <translation>&amp;Garder les uniformes :</translation>
    </message>
    <message>
        <source>&amp;Separate</source>
        <translation>&amp;Séparer</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Progression</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Résultat</translation>
    </message>
    <message>
        <source>The range %1 runs backwards.</source>
        <translation>L&apos;intervalle %1 est à l&apos;envers.</translation>
    </message>
    <message>
        <source>There is no uniform %1; the table has uniforms 0 to %2.</source>
        <translation>Il n&apos;y a pas d&apos;uniforme %1 ; la table a les uniformes 0 à %2.</translation>
    </message>
    <message>
        <source>List the uniforms to keep as numbers and ranges, like 0-15,40.</source>
        <translation>Indiquez les uniformes à garder par des nombres et des intervalles, comme 0-15,40.</translation>
    </message>
    <message>
        <source>Searching...</source>
        <translation>Recherche...</translation>
    </message>
    <message>
        <source>The target of %1 was not reached; this is the best found.</source>
        <translation>L&apos;objectif de %1 n&apos;a pas été atteint ; voici le meilleur résultat trouvé.</translation>
    </message>
    <message>
        <source>none</source>
        <translation>aucune</translation>
    </message>
    <message>
        <source>Uniforms to change</source>
        <translation>Uniformes à modifier</translation>
    </message>
    <message>
        <source>Uniform</source>
        <translation>Uniforme</translation>
    </message>
    <message>
        <source>Parts before and after</source>
        <translation>Parties avant et après</translation>
    </message>
    <message>
        <source>&amp;Uniforms to change:</source>
        <translation>&amp;Uniformes à modifier :</translation>
    </message>
    <message>
        <source>&amp;Apply</source>
        <translation>A&amp;ppliquer</translation>
    </message>
    <message>
        <source>%1 change; untick to keep the uniform as it is</source>
        <translation>%1 changent ; décochez pour garder l&apos;uniforme tel quel</translation>
    </message>
    <message numerus="yes">
        <source>Smallest distance %1 before, %2 after; %n uniform(s) changed.</source>
        <translation>
            <numerusform>Plus petite distance %1 avant, %2 après ; %n uniforme modifié.</numerusform>
            <numerusform>Plus petite distance %1 avant, %2 après ; %n uniformes modifiés.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 and %2 are both kept and stay %3 apart.</source>
        <translation>%1 et %2 sont tous deux gardés et restent à %3 l&apos;un de l&apos;autre.</translation>
    </message>
    <message numerus="yes">
        <source>%n more pair(s) of kept uniforms stay closer.</source>
        <translation>
            <numerusform>%n autre paire d&apos;uniformes gardés reste plus proche.</numerusform>
            <numerusform>%n autres paires d&apos;uniformes gardés restent plus proches.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>vantrel::UniformDocument</name>
    <message>
        <source>%1 %2 of uniform %3</source>
        <translation>%1 %2 de l&apos;uniforme %3</translation>
    </message>
    <message>
        <source>%1 colour of uniform %2</source>
        <translation>couleur %1 de l&apos;uniforme %2</translation>
    </message>
    <message>
        <source>Revert uniform %1</source>
        <translation>Réinitialiser l&apos;uniforme %1</translation>
    </message>
    <message>
        <source>Paste uniform %1</source>
        <translation>Coller l&apos;uniforme %1</translation>
    </message>
    <message>
        <source>Paste uniforms %1 to %2</source>
        <translation>Coller les uniformes %1 à %2</translation>
    </message>
</context>
<context>
    <name>vantrel::UniformListModel</name>
    <message>
        <source>In %1: %2</source>
        <translation>Dans %1 : %2</translation>
    </message>
    <message>
        <source>Not in %1</source>
        <translation>Absent de %1</translation>
    </message>
    <message>
        <source>absent</source>
        <translation>absent</translation>
    </message>
</context>
</TS>
