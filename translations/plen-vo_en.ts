<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>About_dialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>image_label</source>
        <translation>image_label</translation>
    </message>
    <message>
        <source>appinfo_label</source>
        <translation>appinfo_label</translation>
    </message>
    <message>
        <source>copyright_label</source>
        <translation>copyright_label</translation>
    </message>
    <message>
        <source>disclaimer_label</source>
        <translation>disclaimer_label</translation>
    </message>
    <message>
        <source>Über %1</source>
        <translation>About %1</translation>
    </message>
</context>
<context>
    <name>Abstract_uploader</name>
    <message>
        <source>Die Dateien wurden nicht an den Server übermittelt.</source>
        <translation>The files were not sent to the server.</translation>
    </message>
    <message>
        <source>Fehlermeldung: %1</source>
        <translation>Error message: %1</translation>
    </message>
</context>
<context>
    <name>Abstract_selection_widget</name>
    <message>
        <source>Auf den Standardpfad zurücksetzen</source>
        <translation>Reset to the default path</translation>
    </message>
    <message>
        <source>Inhalt löschen</source>
        <translation>Clear contents</translation>
    </message>
</context>
<context>
    <name>AngleCommand</name>
    <message>
        <source>Winkel ändern</source>
        <translation>Change angle</translation>
    </message>
</context>
<context>
    <name>BitmapExporter</name>
    <message>
        <source>&lt;p&gt;Datei&lt;br/&gt;&lt;br/&gt;&lt;b&gt;%1&lt;/b&gt;&lt;br/&gt;&lt;br/&gt;wurde nicht erzeugt: ein Bild von %2 × %3 Pixeln ist zu groß. Bitte wählen Sie eine kleinere Auflösung.&lt;/p&gt;</source>
        <translation>&lt;p&gt;The file&lt;br/&gt;&lt;br/&gt;&lt;b&gt;%1&lt;/b&gt;&lt;br/&gt;&lt;br/&gt;was not created: an image of %2 × %3 pixels is too large. Please choose a lower resolution.&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>BrushCommand</name>
    <message>
        <source>Füllattribute ändern</source>
        <translation>Change fill attributes</translation>
    </message>
</context>
<context>
    <name>Checkable_combobox</name>
    <message>
        <source>Keine Auswahl</source>
        <translation>No selection</translation>
    </message>
    <message>
        <source>%1 Elemente ausgewählt</source>
        <translation>%1 items selected</translation>
    </message>
</context>
<context>
    <name>CustomPropertiesTable</name>
    <message>
        <source>Ja</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>No</translation>
    </message>
</context>
<context>
    <name>DocumentPropertiesDialog</name>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Zahl</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>Ja/Nein</source>
        <translation>Yes/No</translation>
    </message>
    <message>
        <source>Datum</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Termin</source>
        <translation>Deadline</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Bearbeiter</source>
        <translation>Editor</translation>
    </message>
    <message>
        <source>Eigentümer</source>
        <translation>Owner</translation>
    </message>
    <message>
        <source>Erstellt von</source>
        <translation>Created by</translation>
    </message>
    <message>
        <source>Erstellt am</source>
        <translation>Created on</translation>
    </message>
    <message>
        <source>Abteilung</source>
        <translation>Department</translation>
    </message>
    <message>
        <source>Gegenstand</source>
        <translation>Subject</translation>
    </message>
    <message>
        <source>Gruppe</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>Kunde</source>
        <translation>Customer</translation>
    </message>
    <message>
        <source>Projekt</source>
        <translation>Project</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Ziel</source>
        <translation>Target</translation>
    </message>
    <message>
        <source>Zweck</source>
        <translation>Purpose</translation>
    </message>
    <message>
        <source>Geprüft am</source>
        <translation>Checked on</translation>
    </message>
    <message>
        <source>Geprüft von</source>
        <translation>Checked by</translation>
    </message>
    <message>
        <source>Telefon</source>
        <translation>Phone</translation>
    </message>
    <message>
        <source>Url</source>
        <translation>Url</translation>
    </message>
    <message>
        <source>Adresse</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>Allgemein</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Autor</source>
        <translation>Author</translation>
    </message>
    <message>
        <source>Benutzerdefiniert</source>
        <translation>Custom</translation>
    </message>
    <message>
        <source>Beschreibung</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Dateityp:</source>
        <translation>File type:</translation>
    </message>
    <message>
        <source>E-Mail</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>Eigenschaft</source>
        <translation>Property</translation>
    </message>
    <message>
        <source>Eigenschaft anfügen</source>
        <translation>Append property</translation>
    </message>
    <message>
        <source>Eigenschaft einfügen</source>
        <translation>Insert property</translation>
    </message>
    <message>
        <source>Eigenschaften definieren...</source>
        <translation>Define properties...</translation>
    </message>
    <message>
        <source>Eigenschaften von Dokument</source>
        <translation>Document properties</translation>
    </message>
    <message>
        <source>Erstellungsdatum:</source>
        <translation>Created:</translation>
    </message>
    <message>
        <source>Firma</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Gespeichert mit Version:</source>
        <translation>Saved with version:</translation>
    </message>
    <message>
        <source>Größe:</source>
        <translation>Size:</translation>
    </message>
    <message>
        <source>Initialen</source>
        <translation>Initials</translation>
    </message>
    <message>
        <source>Kommentar</source>
        <translation>Comment</translation>
    </message>
    <message>
        <source>Markierte Eigenschaft eine Position nach oben schieben</source>
        <translation>Move the selected property up one place</translation>
    </message>
    <message>
        <source>Markierte Eigenschaft eine Position nach unten schieben</source>
        <translation>Move the selected property down one place</translation>
    </message>
    <message>
        <source>Markierte Eigenschaft löschen</source>
        <translation>Delete the selected property</translation>
    </message>
    <message>
        <source>Maximal %1 benutzerdefinierte Eigenschaften!</source>
        <translation>At most %1 custom properties!</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Name und Werttyp von Eigenschaften definieren</source>
        <translation>Define the name and value type of properties</translation>
    </message>
    <message>
        <source>Ort:</source>
        <translation>Location:</translation>
    </message>
    <message>
        <source>Schlüsselwörter</source>
        <translation>Keywords</translation>
    </message>
    <message>
        <source>Statistik</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <source>Titel</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>Typ</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Version:</source>
        <translation>Version:</translation>
    </message>
    <message>
        <source>Vorlage:</source>
        <translation>Template:</translation>
    </message>
    <message>
        <source>Wert</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Änderungsdatum:</source>
        <translation>Modified:</translation>
    </message>
</context>
<context>
    <name>EditNamesDialog</name>
    <message>
        <source>Aktuelle Eigenschaft löschen</source>
        <translation>Delete the current property</translation>
    </message>
    <message>
        <source>Auf Standardnamen zurücksetzen?</source>
        <translation>Reset to the default names?</translation>
    </message>
    <message>
        <source>Eigenschaft</source>
        <translation>Property</translation>
    </message>
    <message>
        <source>Eigenschaft hinzufügen</source>
        <translation>Add property</translation>
    </message>
    <message>
        <source>Eigenschaften definieren</source>
        <translation>Define properties</translation>
    </message>
    <message>
        <source>Hinzufügen</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Löschen</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Werttyp</source>
        <translation>Value type</translation>
    </message>
    <message>
        <source>Zurücksetzen</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Zurücksetzen auf Standardeigenschaften</source>
        <translation>Reset to the default properties</translation>
    </message>
</context>
<context>
    <name>FTP_uploader</name>
    <message>
        <source>Die Dateien wurden erfolgreich an den Server übermittelt.</source>
        <translation>The files were sent to the server.</translation>
    </message>
</context>
<context>
    <name>Folding_widget_header</name>
    <message>
        <source>Minimierte Ansicht</source>
        <translation>Minimised view</translation>
    </message>
    <message>
        <source>Erweiterte Ansicht</source>
        <translation>Expanded view</translation>
    </message>
</context>
<context>
    <name>FontCommand</name>
    <message>
        <source>Schriftattribute</source>
        <translation>Font attributes</translation>
    </message>
</context>
<context>
    <name>HTTP_uploader</name>
    <message>
        <source>Die Dateien wurden erfolgreich an den Server übermittelt.</source>
        <translation>The files were sent to the server.</translation>
    </message>
</context>
<context>
    <name>KvUpdateDialog</name>
    <message>
        <source>Bei der Suche nach Aktualisierungen ist ein Fehler aufgetreten (%1).</source>
        <translation>An error occurred while searching for updates (%1).</translation>
    </message>
    <message>
        <source>Prüfen</source>
        <translation>Check</translation>
    </message>
    <message>
        <source>Software-Updates</source>
        <translation>Software updates</translation>
    </message>
    <message>
        <source>Suche nach Updates für %1...</source>
        <translation>Searching for updates for %1...</translation>
    </message>
    <message>
        <source>Warte auf Aktualiserungssuche...</source>
        <translation>Waiting for the update search...</translation>
    </message>
    <message>
        <source> Herunterladen </source>
        <translation> Download </translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>%1Um %2 für andere Systeme/Architekturen herunterzuladen besuchen Sie bitte </source>
        <translation>%1To download %2 for other systems/architectures please visit </translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Abbruch durch Benutzer.</source>
        <translation>Cancelled by the user.</translation>
    </message>
    <message>
        <source>Beim Speichern der Datei %1 ist ein Fehler aufgetreten: %2.</source>
        <translation>An error occurred while saving the file %1: %2.</translation>
    </message>
    <message>
        <source>Datei ersetzen?</source>
        <translation>Replace file?</translation>
    </message>
    <message>
        <source>Der Dateiname &apos;%1&apos; ist nicht zulässig.</source>
        <translation>The file name &apos;%1&apos; is not allowed.</translation>
    </message>
    <message>
        <source>Die Adresse der Datei ist keine https-Adresse.</source>
        <translation>The address of the file is not an https address.</translation>
    </message>
    <message>
        <source>Die Adresse der Suche ist keine https-Adresse.</source>
        <translation>The address of the update search is not an https address.</translation>
    </message>
    <message>
        <source>Download erfolgreich abgeschlossen.</source>
        <translation>Download completed successfully.</translation>
    </message>
    <message>
        <source>Download fehlgeschlagen (%1)!</source>
        <translation>Download failed (%1)!</translation>
    </message>
    <message>
        <source>Der Server hat keinen HTTP-Status gesendet.</source>
        <translation>The server sent no HTTP status.</translation>
    </message>
    <message>
        <source>Der Server antwortete mit dem Status %1 %2.</source>
        <translation>The server answered with the status %1 %2.</translation>
    </message>
    <message>
        <source>Die Antwort des Servers ist größer als %1 KiB.</source>
        <translation>The server's answer is larger than %1 KiB.</translation>
    </message>
    <message>
        <source>Die Datei ist größer als angekündigt oder größer als %1 GiB.</source>
        <translation>The file is larger than announced or larger than %1 GiB.</translation>
    </message>
    <message>
        <source>Eine neue Version von %1 ist verfügbar.</source>
        <translation>A new version of %1 is available.</translation>
    </message>
    <message>
        <source>Fehler</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Herunterladen von &lt;b&gt;%1&lt;/b&gt;...</source>
        <translation>Downloading &lt;b&gt;%1&lt;/b&gt;...</translation>
    </message>
    <message>
        <source>Ihre Version von %1 ist auf dem aktuellsten Stand.</source>
        <translation>Your version of %1 is up to date.</translation>
    </message>
    <message>
        <source>In dem ausgewählten Verzeichnis existiert bereits eine Datei namens &lt;b&gt;&apos;%1&apos;&lt;/b&gt;. Soll diese überschrieben werden?</source>
        <translation>A file named &lt;b&gt;&apos;%1&apos;&lt;/b&gt; already exists in the selected folder. Do you want to replace it?</translation>
    </message>
    <message>
        <source>Installierte Version:</source>
        <translation>Installed version:</translation>
    </message>
    <message>
        <source>Klicken Sie &apos;Herunterladen&apos;, um die neue Version herunterzuladen. </source>
        <translation>Click &apos;Download&apos; to download the new version. </translation>
    </message>
    <message>
        <source>Klicken Sie &apos;Prüfen&apos;, um die Suche nach Aktualisierungen für %1 zu starten.</source>
        <translation>Click &apos;Check&apos; to search for updates for %1.</translation>
    </message>
    <message>
        <source>Prüfsumme konnte nicht ermittelt werden.</source>
        <translation>The checksum could not be determined.</translation>
    </message>
    <message>
        <source>Prüfsumme nicht korrekt. Bitte laden Sie das Update erneut herunter. Sollte das Problem erneut auftreten laden Sie die neue Version bitte von unserer Website herunter.</source>
        <translation>Checksum not correct. Please download the update again. If the problem persists, please download the new version from our website.</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Speichern in...</source>
        <translation>Save in...</translation>
    </message>
    <message>
        <source>Verfügbare Version:</source>
        <translation>Available version:</translation>
    </message>
    <message>
        <source>Verifiziere Prüfsumme...</source>
        <translation>Verifying checksum...</translation>
    </message>
    <message>
        <source>Öffnen</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Changelog</source>
        <translation>Changelog</translation>
    </message>
    <message>
        <source>News</source>
        <translation>News</translation>
    </message>
</context>
<context>
    <name>KvWebPageWindow</name>
    <message>
        <source>Schließen</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>LayerCommand</name>
    <message>
        <source>Ebenenzuordnung ändern</source>
        <translation>Change layer assignment</translation>
    </message>
</context>
<context>
    <name>MakeGroupCommand</name>
    <message>
        <source>Gruppe auflösen</source>
        <translation>Ungroup</translation>
    </message>
    <message>
        <source>Gruppe erzeugen</source>
        <translation>Group</translation>
    </message>
</context>
<context>
    <name>NameTypeTable</name>
    <message>
        <source>Maximal %1 Namen!</source>
        <translation>At most %1 names!</translation>
    </message>
</context>
<context>
    <name>OriginCommand</name>
    <message>
        <source>Ursprung verschieben</source>
        <translation>Move origin</translation>
    </message>
</context>
<context>
    <name>PathCommand</name>
    <message>
        <source>Knoten verschieben</source>
        <translation>Move node</translation>
    </message>
</context>
<context>
    <name>PdfExporter</name>
    <message>
        <source>&lt;p&gt;Datei&lt;br/&gt;&lt;br/&gt;&lt;b&gt;%1&lt;/b&gt;&lt;br/&gt;&lt;br/&gt;konnte nicht erzeugt werden!</source>
        <translation>&lt;p&gt;The file&lt;br/&gt;&lt;br/&gt;&lt;b&gt;%1&lt;/b&gt;&lt;br/&gt;&lt;br/&gt;could not be created!</translation>
    </message>
</context>
<context>
    <name>PathInformationDialog</name>
    <message>
        <source>Pfadinformationen</source>
        <translation>Path information</translation>
    </message>
    <message>
        <source> Neues Logfile anlegen </source>
        <translation> Start a new log file </translation>
    </message>
    <message>
        <source> Fehlerbericht senden </source>
        <translation> Send error report </translation>
    </message>
    <message>
        <source>Die Logdatei wurde erfolgreich angelegt.</source>
        <translation>The log file was created.</translation>
    </message>
    <message>
        <source>Die Logdatei konnte nicht angelegt werden.</source>
        <translation>The log file could not be created.</translation>
    </message>
</context>
<context>
    <name>Path_selection_widget</name>
    <message>
        <source>Verzeichnis auswählen</source>
        <translation>Choose folder</translation>
    </message>
    <message>
        <source>Der ausgewählte Pfad existiert nicht. Bitte wählen Sie einen anderen.</source>
        <translation>The selected path does not exist. Please choose another one.</translation>
    </message>
</context>
<context>
    <name>PenCommand</name>
    <message>
        <source>Linienattribute ändern</source>
        <translation>Change line attributes</translation>
    </message>
</context>
<context>
    <name>PolygonCreateCommand</name>
    <message>
        <source>%1 zeichnen</source>
        <translation>Draw %1</translation>
    </message>
    <message>
        <source>%1 löschen</source>
        <translation>Delete %1</translation>
    </message>
</context>
<context>
    <name>PolygonNodeCommand</name>
    <message>
        <source>Knoten verschieben</source>
        <translation>Move node</translation>
    </message>
</context>
<context>
    <name>PosCommand</name>
    <message>
        <source>Position ändern</source>
        <translation>Change position</translation>
    </message>
</context>
<context>
    <name>PvAntialiasingComboBox</name>
    <message>
        <source>Kantenglättung automatisch</source>
        <translation>Automatic antialiasing</translation>
    </message>
    <message>
        <source>Kantenglättung einschalten</source>
        <translation>Antialiasing on</translation>
    </message>
    <message>
        <source>Kantenglättung ausschalten</source>
        <translation>Antialiasing off</translation>
    </message>
    <message>
        <source>Linie immer mit Kantenglättung zeichnen</source>
        <translation>Always draw the line with antialiasing</translation>
    </message>
    <message>
        <source>Senkrechte und waagerechte Linien ohne Kantenglättung zeichnen, schräge Linien und Kurven mit Kantenglättung zeichnen</source>
        <translation>Draw vertical and horizontal lines without antialiasing, oblique lines and curves with antialiasing</translation>
    </message>
    <message>
        <source>Linie immer ohne Kantenglättung zeichnen</source>
        <translation>Always draw the line without antialiasing</translation>
    </message>
</context>
<context>
    <name>PvApplication</name>
    <message>
        <source>Es existieren noch Objekte in der Zwischenablage.
Sollen diese entfernt werden?</source>
        <translation>There are still objects on the clipboard.
Should they be removed?</translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;b&gt;Entschuldigung, das hätte nicht passieren dürfen!&lt;/b&gt;&lt;/p&gt;&lt;/br&gt;&lt;/br&gt;&lt;p&gt;%1 hat ein Problem festgestellt und muss beendet werden.&lt;/p&gt;</source>
        <translation>&lt;p&gt;&lt;b&gt;Sorry, that should not have happened!&lt;/b&gt;&lt;/p&gt;&lt;/br&gt;&lt;/br&gt;&lt;p&gt;%1 has detected a problem and must be closed.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;/p&gt;Das aktuelle Dokument wird beim nächsten Start von %1 wiederhergestellt.&lt;/p&gt;</source>
        <translation>&lt;/p&gt;The current document will be restored the next time %1 starts.&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>PvBkImageDialog</name>
    <message>
        <source>Trevanta Hintergrundbild</source>
        <translation>Trevanta background image</translation>
    </message>
    <message>
        <source>Trevanta Hintergrundbild anzeigen</source>
        <translation>Show Trevanta background image</translation>
    </message>
    <message>
        <source>Transparenz</source>
        <translation>Transparency</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
</context>
<context>
    <name>PvCharDialog</name>
    <message>
        <source>Nur Zeichen aus aktueller Schrift darstellen</source>
        <translation>Show only characters of the current font</translation>
    </message>
    <message>
        <source>Zeichentabelle</source>
        <translation>Character map</translation>
    </message>
</context>
<context>
    <name>PvCharWidget</name>
    <message>
        <source>&lt;p&gt;Zeichen: &lt;span style=&quot;font-size: 24pt; font-family: %1&quot;&gt;</source>
        <translation>&lt;p&gt;Character: &lt;span style=&quot;font-size: 24pt; font-family: %1&quot;&gt;</translation>
    </message>
    <message>
        <source>Wert</source>
        <translation>Value</translation>
    </message>
</context>
<context>
    <name>PvDecryptDialog</name>
    <message>
        <source>Das Passwort ist falsch!</source>
        <translation>The password is wrong!</translation>
    </message>
    <message>
        <source>Passwortschutz aufheben</source>
        <translation>Remove password protection</translation>
    </message>
    <message>
        <source>Passwort</source>
        <translation>Password</translation>
    </message>
</context>
<context>
    <name>PvDocument</name>
    <message>
        <source>Das Dokument ist zu groß für eine geschützte Datei.</source>
        <translation>The document is too large for a protected file.</translation>
    </message>
    <message>
        <source>Seitenreihenfolge ändern</source>
        <translation>Change page order</translation>
    </message>
    <message>
        <source>Unbekannter Fehler.</source>
        <translation>Unknown error.</translation>
    </message>
    <message>
        <source>Komprimierung fehlgeschlagen.</source>
        <translation>Compression failed.</translation>
    </message>
    <message>
        <source>Zugriff verweigert</source>
        <translation>Access denied</translation>
    </message>
    <message>
        <source>&lt;p&gt;Beim Speichern der Datei&lt;br/&gt;&lt;br/&gt;&lt;b&gt;%1&lt;/b&gt;&lt;br/&gt;&lt;br/&gt;ist ein Fehler aufgetreten.&lt;br/&gt;&lt;br/&gt;&lt;b&gt;Für mehr Informationen siehe Details.&lt;/b&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;An error occurred while saving the file&lt;br/&gt;&lt;br/&gt;&lt;b&gt;%1&lt;/b&gt;&lt;br/&gt;&lt;br/&gt;&lt;b&gt;See the details for more information.&lt;/b&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Das Dokument hat zu viele Seiten.</source>
        <translation>The document has too many pages.</translation>
    </message>
    <message>
        <source>Exception</source>
        <translation>Exception</translation>
    </message>
    <message>
        <source>Invalid Backup file</source>
        <translation>Invalid Backup file</translation>
    </message>
    <message>
        <source>Die Datei wird von einer anderen Instanz bearbeitet.</source>
        <translation>The file is being edited by another instance.</translation>
    </message>
    <message>
        <source>Ungültige Datei</source>
        <translation>Invalid file</translation>
    </message>
    <message>
        <source>Entpacken fehlgeschlagen.</source>
        <translation>Unpacking failed.</translation>
    </message>
    <message>
        <source>&lt;p&gt;Beim Laden der Datei&lt;br/&gt;&lt;br/&gt;&lt;b&gt;%1&lt;/b&gt;&lt;br/&gt;&lt;br/&gt;ist ein Fehler aufgetreten:&lt;br/&gt;&lt;br/&gt;&lt;b&gt;%2&lt;/b&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;An error occurred while loading the file&lt;br/&gt;&lt;br/&gt;&lt;b&gt;%1&lt;/b&gt;:&lt;br/&gt;&lt;br/&gt;&lt;b&gt;%2&lt;/b&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Datei nicht gefunden.</source>
        <translation>File not found.</translation>
    </message>
</context>
<context>
    <name>PvDxfExport</name>
    <message>
        <source>Datei %1 konnte nicht geöffnet werden!</source>
        <translation>File %1 could not be opened!</translation>
    </message>
    <message>
        <source>Datei %1 konnte nicht gespeichert werden!</source>
        <translation>File %1 could not be saved!</translation>
    </message>
</context>
<context>
    <name>PvDxfImport</name>
    <message>
        <source>Datei %1 konnte nicht geöffnet werden!</source>
        <translation>File %1 could not be opened!</translation>
    </message>
    <message>
        <source>Fehler beim Lesen der Datei %1!</source>
        <translation>Error reading the file %1!</translation>
    </message>
    <message>
        <source>Aus der Datei %1 konnte nichts gelesen werden: sie enthält keine DXF-Zeichnung.</source>
        <translation>Nothing could be read from the file %1: it holds no DXF drawing.</translation>
    </message>
    <message>
        <source>Die Zeichnung %1 überschreitet die Grenzen des Imports. Gelesen wurden %2 Elemente, der Rest wurde weggelassen.</source>
        <translation>The drawing %1 goes beyond the limits of the import. %2 items were read, the rest was left out.</translation>
    </message>
</context>
<context>
    <name>PvEncryptDialog</name>
    <message>
        <source>(minimal 4, maximal 32 Zeichen)</source>
        <translation>(at least 4, at most 32 characters)</translation>
    </message>
    <message>
        <source>Anzeigen</source>
        <translation>View</translation>
    </message>
    <message>
        <source>Ausdrucken</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Bearbeiten</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Das Passwort darf maximal 32 Zeichen lang sein!</source>
        <translation>The password may be at most 32 characters long!</translation>
    </message>
    <message>
        <source>Das Passwort muss mindestens 4 Zeichen lang sein!</source>
        <translation>The password must be at least 4 characters long!</translation>
    </message>
    <message>
        <source>Datei mit Passwort schützen</source>
        <translation>Protect file with password</translation>
    </message>
    <message>
        <source>Ein Passwort ist gesetzt</source>
        <translation>A password is set</translation>
    </message>
    <message>
        <source>Exportieren</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Folgende Aktionen können bei geschützten Dateien nur nach Eingabe des Passwortes durchgeführt werden:</source>
        <translation>In protected files the following actions can only be carried out after entering the password:</translation>
    </message>
    <message>
        <source>Leer lassen, um es zu behalten</source>
        <translation>Leave empty to keep it</translation>
    </message>
    <message>
        <source>Mit Passwort geschützte Dateien werden komprimiert gespeichert; das Passwort prüft dieses Programm. Sie sind nicht verschlüsselt: andere Programme können ihren Inhalt lesen.</source>
        <translation>Files protected with a password are saved compressed; this program checks the password. They are not encrypted: other programs can read their content.</translation>
    </message>
    <message>
        <source>Passwort</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Passwort bestätigen</source>
        <translation>Confirm password</translation>
    </message>
    <message>
        <source>Passwort entfernen</source>
        <translation>Remove password</translation>
    </message>
    <message>
        <source>Passwort und bestätigtes Passwort stimmen nicht überein!</source>
        <translation>Password and confirmed password do not match!</translation>
    </message>
    <message>
        <source>Schützen</source>
        <translation>Protect</translation>
    </message>
    <message>
        <source>Schutz setzen und mit der Zeichnung speichern; die Zeichnung bleibt zum Bearbeiten offen, bis sie geschlossen wird</source>
        <translation>Set the protection and save it with the drawing; the drawing stays open for editing until it is closed</translation>
    </message>
    <message>
        <source>Übernehmen und schützen</source>
        <translation>Apply and protect</translation>
    </message>
</context>
<context>
    <name>PvEncryption</name>
    <message>
        <source>Der Kennwortschutz der Datei ist beschädigt!</source>
        <translation>The password protection of the file is damaged!</translation>
    </message>
</context>
<context>
    <name>PvExportDialog</name>
    <message>
        <source>Exportieren</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Verzeichnis</source>
        <translation>Folder</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Optionen</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Skalierung</source>
        <translation>Scale</translation>
    </message>
    <message>
        <source>Auflösung</source>
        <translation>Resolution</translation>
    </message>
    <message>
        <source>Breite</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>Pixel</source>
        <translation>pixels</translation>
    </message>
    <message>
        <source>Höhe</source>
        <translation>Height</translation>
    </message>
    <message>
        <source>Hintergrund</source>
        <translation>Background</translation>
    </message>
    <message>
        <source>Automatischer Schwarz/Weiß - Umschlag</source>
        <translation>Automatic black/white switch</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:7pt;&quot;&gt;(schwarze Linien werden bei schwarzem Hintergrund weiß gezeichnet, weiß gefüllte Flächen werden nicht gezeichnet)&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:7pt;&quot;&gt;(black lines are drawn white on a black background, white filled areas are not drawn)&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Ungültiges Verzeichnis!</source>
        <translation>Invalid folder!</translation>
    </message>
    <message>
        <source>Ungültiger Dateiname!</source>
        <translation>Invalid file name!</translation>
    </message>
    <message>
        <source>Datei existiert bereits. Überschreiben?</source>
        <translation>The file already exists. Overwrite it?</translation>
    </message>
    <message>
        <source>&lt;p&gt;%1 Dateien existieren bereits, die erste davon:&lt;br/&gt;&lt;br/&gt;&lt;b&gt;%2&lt;/b&gt;&lt;br/&gt;&lt;br/&gt;Überschreiben?&lt;/p&gt;</source>
        <translation>&lt;p&gt;%1 files already exist, the first of them:&lt;br/&gt;&lt;br/&gt;&lt;b&gt;%2&lt;/b&gt;&lt;br/&gt;&lt;br/&gt;Overwrite them?&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Die Datei&lt;br/&gt;&lt;br/&gt;&lt;b&gt;%1&lt;/b&gt;&lt;br/&gt;&lt;br/&gt;existiert bereits. Überschreiben?&lt;/p&gt;</source>
        <translation>&lt;p&gt;The file&lt;br/&gt;&lt;br/&gt;&lt;b&gt;%1&lt;/b&gt;&lt;br/&gt;&lt;br/&gt;already exists. Overwrite it?&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Export Verzeichnis auswählen</source>
        <translation>Choose the export folder</translation>
    </message>
</context>
<context>
    <name>PvFileDialog</name>
    <message>
        <source>Dokumente</source>
        <translation>Documents</translation>
    </message>
    <message>
        <source>Desktop</source>
        <translation>Desktop</translation>
    </message>
    <message>
        <source>Bilder</source>
        <translation>Pictures</translation>
    </message>
    <message>
        <source>PV - Bibliotheken</source>
        <translation>PV - Libraries</translation>
    </message>
    <message>
        <source>PV - Vorlagen</source>
        <translation>PV - Templates</translation>
    </message>
    <message>
        <source>Vorschau anzeigen/verbergen</source>
        <translation>Show/hide preview</translation>
    </message>
    <message>
        <source>PV - Demos</source>
        <translation>PV - Demos</translation>
    </message>
</context>
<context>
    <name>PvFontComboBoxDelegate</name>
    <message>
        <source>Plenvo Schriften</source>
        <translation>Plenvo fonts</translation>
    </message>
    <message>
        <source>System Schriften</source>
        <translation>System fonts</translation>
    </message>
</context>
<context>
    <name>PvGridDialog</name>
    <message>
        <source>Gitter</source>
        <translation>Grid</translation>
    </message>
    <message>
        <source>Gitterursprung</source>
        <translation>Grid origin</translation>
    </message>
    <message>
        <source>X:</source>
        <translation>X:</translation>
    </message>
    <message>
        <source>Y:</source>
        <translation>Y:</translation>
    </message>
    <message>
        <source>Basisgitter</source>
        <translation>Base grid</translation>
    </message>
    <message>
        <source>Horizontal:</source>
        <translation>Horizontal:</translation>
    </message>
    <message>
        <source>Vertikal:</source>
        <translation>Vertical:</translation>
    </message>
    <message>
        <source>Dokumentengitter</source>
        <translation>Document grid</translation>
    </message>
    <message>
        <source>½ Basisgitter</source>
        <translation>½ base grid</translation>
    </message>
    <message>
        <source>¼ Basisgitter</source>
        <translation>¼ base grid</translation>
    </message>
    <message>
        <source>Sichtbarkeit</source>
        <translation>Visibility</translation>
    </message>
    <message>
        <source>Sichtbar</source>
        <translation>Visible</translation>
    </message>
    <message>
        <source>Hintergrund</source>
        <translation>Background</translation>
    </message>
    <message>
        <source>Vordergrund</source>
        <translation>Foreground</translation>
    </message>
    <message>
        <source>Darstellung</source>
        <translation>Style</translation>
    </message>
    <message>
        <source>Punkte</source>
        <translation>Dots</translation>
    </message>
    <message>
        <source>Kreuze</source>
        <translation>Crosses</translation>
    </message>
    <message>
        <source>Linien</source>
        <translation>Lines</translation>
    </message>
    <message>
        <source>Farbe</source>
        <translation>Colour</translation>
    </message>
    <message>
        <source>Hinweis</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>Das Gitter muss bei mehrseitigen Dokumenten für jede Seite konfiguriert werden.</source>
        <translation>In documents of several pages the grid has to be set up for each page.</translation>
    </message>
    <message>
        <source>Synchronisieren</source>
        <translation>Synchronise</translation>
    </message>
</context>
<context>
    <name>PvGuideLine</name>
    <message>
        <source>Hilfslinie</source>
        <translation>Guide line</translation>
    </message>
    <message>
        <source>Hilfslinie erzeugen</source>
        <translation>Create guide line</translation>
    </message>
    <message>
        <source>Hilfsline löschen</source>
        <translation>Delete guide line</translation>
    </message>
    <message>
        <source>Hilfsline verschieben</source>
        <translation>Move guide line</translation>
    </message>
    <message>
        <source>Eigenschaften von Hilfslinie</source>
        <translation>Guide line properties</translation>
    </message>
</context>
<context>
    <name>PvGuideLineDialog</name>
    <message>
        <source>Hilfslinie</source>
        <translation>Guide line</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>X-Position:</source>
        <translation>X position:</translation>
    </message>
    <message>
        <source>Y-Position:</source>
        <translation>Y position:</translation>
    </message>
    <message>
        <source>Winkel:</source>
        <translation>Angle:</translation>
    </message>
    <message>
        <source>Position fixieren</source>
        <translation>Fix position</translation>
    </message>
    <message>
        <source>Sichtbarkeit</source>
        <translation>Visibility</translation>
    </message>
    <message>
        <source>Hintergrund</source>
        <translation>Background</translation>
    </message>
    <message>
        <source>Vordergrund</source>
        <translation>Foreground</translation>
    </message>
    <message>
        <source>Farbe</source>
        <translation>Colour</translation>
    </message>
</context>
<context>
    <name>PvGuideLines</name>
    <message>
        <source>Hilfslinien sichtbar</source>
        <translation>Guide lines visible</translation>
    </message>
    <message>
        <source>Hilfslinien unsichtbar</source>
        <translation>Guide lines invisible</translation>
    </message>
    <message>
        <source>Die Seite hat zu viele Hilfslinien.</source>
        <translation>The page has too many guide lines.</translation>
    </message>
</context>
<context>
    <name>PvHeaderFooter</name>
    <message>
        <source> – Verfahrensfließbilder einfach gezeichnet</source>
        <translation> – process flow diagrams drawn simply</translation>
    </message>
    <message>
        <source>Copyright © %1 Dolvo Kesk</source>
        <translation>Copyright © %1 Dolvo Kesk</translation>
    </message>
    <message>
        <source>Seite %1 von %2</source>
        <translation>Page %1 of %2</translation>
    </message>
    <message>
        <source>Unbenannt</source>
        <translation>Untitled</translation>
    </message>
</context>
<context>
    <name>PvHostServer</name>
    <message>
        <source>Es gibt keinen privaten Ordner für die Verbindung.</source>
        <translation>There is no private folder for the connection.</translation>
    </message>
    <message>
        <source>Ein anderes Programm nutzt den Kanal %1 bereits.</source>
        <translation>Another program already uses the channel %1.</translation>
    </message>
</context>
<context>
    <name>PvItemCreateCommand</name>
    <message>
        <source>%1 löschen</source>
        <translation>Delete %1</translation>
    </message>
    <message>
        <source>%1 erzeugen</source>
        <translation>Create %1</translation>
    </message>
</context>
<context>
    <name>PvItemEllipse</name>
    <message>
        <source>Ellipse</source>
        <translation>Ellipse</translation>
    </message>
    <message>
        <source>Kreis</source>
        <translation>Circle</translation>
    </message>
</context>
<context>
    <name>PvItemGroup</name>
    <message>
        <source>Gruppe</source>
        <translation>Group</translation>
    </message>
</context>
<context>
    <name>PvItemPixmap</name>
    <message>
        <source>Ungültiges Bild Format!
&apos;%1&apos;</source>
        <translation>Invalid image format!
&apos;%1&apos;</translation>
    </message>
    <message>
        <source>Fehler</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Bild öffnen</source>
        <translation>Open image</translation>
    </message>
    <message>
        <source>Bild Dateien</source>
        <translation>Image files</translation>
    </message>
    <message>
        <source>Bitmap</source>
        <translation>Bitmap</translation>
    </message>
</context>
<context>
    <name>PvItemPolygon</name>
    <message>
        <source>Polylinie</source>
        <translation>Polyline</translation>
    </message>
    <message>
        <source>Polygon</source>
        <translation>Polygon</translation>
    </message>
</context>
<context>
    <name>PvItemPropertiesCommand</name>
    <message>
        <source>Eigenschaften von Element ändern</source>
        <translation>Change item properties</translation>
    </message>
</context>
<context>
    <name>PvItemPropertiesDialog</name>
    <message>
        <source>Eigenschaften von Element</source>
        <translation>Item properties</translation>
    </message>
    <message>
        <source>Allgemein</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Beschreibung</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Bibliothek</source>
        <translation>Library</translation>
    </message>
    <message>
        <source>Element ist ein Bibliothekselement</source>
        <translation>Item is a library item</translation>
    </message>
    <message>
        <source>Aus diesem Element Icon für Seitenauswahl erzeugen</source>
        <translation>Make the page selector icon from this item</translation>
    </message>
    <message>
        <source>Elementbeschreibung als Hinweis anzeigen</source>
        <translation>Show item description as a tool tip</translation>
    </message>
    <message>
        <source>Elementbeschreibung in Bibliothek anzeigen</source>
        <translation>Show item description in the library</translation>
    </message>
</context>
<context>
    <name>PvItemRoundRect</name>
    <message>
        <source>Rechteck</source>
        <translation>Rectangle</translation>
    </message>
    <message>
        <source>Quadrat</source>
        <translation>Square</translation>
    </message>
</context>
<context>
    <name>PvTextDocument</name>
    <message>
        <source>Tabellen in mehr als %1 Ebenen</source>
        <translation>tables nested more than %1 levels deep</translation>
    </message>
    <message>
        <source>Listen in mehr als %1 Ebenen</source>
        <translation>lists nested more than %1 levels deep</translation>
    </message>
    <message>
        <source>Formatierungen in mehr als %1 Ebenen</source>
        <translation>formatting nested more than %1 levels deep</translation>
    </message>
    <message>
        <source>die Absätze nach den ersten %1</source>
        <translation>the paragraphs after the first %1</translation>
    </message>
    <message>
        <source>die Formatierungen nach den ersten %1</source>
        <translation>the formatting after the first %1 spans</translation>
    </message>
    <message>
        <source>Abstände und Ränder über %1 Pixel</source>
        <translation>spacing and margins beyond %1 pixels</translation>
    </message>
    <message>
        <source>Texte der Zeichnung überschreiten die Grenzen der Textdarstellung und wurden gekürzt (gekürzte Texte: %1). Weggelassen wurden: %2.</source>
        <translation>Texts of the drawing exceed the limits of text display and were shortened (texts shortened: %1). Left out: %2.</translation>
    </message>
</context>
<context>
    <name>PvItemText</name>
    <message>
        <source>Text editieren</source>
        <translation>Edit text</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
</context>
<context>
    <name>PvLayer</name>
    <message>
        <source>Ebene</source>
        <translation>Layer</translation>
    </message>
    <message>
        <source>Ebene anfügen</source>
        <translation>Append layer</translation>
    </message>
    <message>
        <source>Ebene einfügen</source>
        <translation>Insert layer</translation>
    </message>
    <message>
        <source>Eigenschaften von %1</source>
        <translation>Properties of %1</translation>
    </message>
    <message>
        <source>%1 unsichtbar </source>
        <translation>%1 invisible </translation>
    </message>
    <message>
        <source>%1 sichtbar</source>
        <translation>%1 visible</translation>
    </message>
    <message>
        <source>%1 entriegeln</source>
        <translation>Unlock %1</translation>
    </message>
    <message>
        <source>%1 verriegeln</source>
        <translation>Lock %1</translation>
    </message>
    <message>
        <source>%1 nicht druckbar</source>
        <translation>%1 not printable</translation>
    </message>
    <message>
        <source>%1 druckbar</source>
        <translation>%1 printable</translation>
    </message>
</context>
<context>
    <name>PvLayerMoveSelectionDialog</name>
    <message>
        <source>Auswahl auf andere Ebene verschieben</source>
        <translation>Move selection to another layer</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
</context>
<context>
    <name>PvLayerPropertiesDialog</name>
    <message>
        <source>Eigenschaften von Ebene</source>
        <translation>Layer properties</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Beschreibung</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Attribute</source>
        <translation>Attributes</translation>
    </message>
    <message>
        <source>Optionen</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Unsichtbar wenn nicht aktiv</source>
        <translation>Invisible when not active</translation>
    </message>
    <message>
        <source>Sperren wenn nicht aktiv</source>
        <translation>Lock when not active</translation>
    </message>
    <message>
        <source>Grau zeichnen wenn gesperrt</source>
        <translation>Draw grey when locked</translation>
    </message>
    <message>
        <source>Sichtbar</source>
        <translation>Visible</translation>
    </message>
    <message>
        <source>Unsichtbar</source>
        <translation>Invisible</translation>
    </message>
    <message>
        <source>Gesperrt</source>
        <translation>Locked</translation>
    </message>
    <message>
        <source>Bedienbar</source>
        <translation>Editable</translation>
    </message>
    <message>
        <source>Druckbar</source>
        <translation>Printable</translation>
    </message>
    <message>
        <source>Nicht druckbar</source>
        <translation>Not printable</translation>
    </message>
    <message>
        <source>Eine Ebene mit dem Namen &apos;%1&apos; existiert bereits!</source>
        <translation>A layer named &apos;%1&apos; already exists!</translation>
    </message>
</context>
<context>
    <name>PvLayers</name>
    <message>
        <source>Ebenenreihenfolge ändern</source>
        <translation>Change layer order</translation>
    </message>
    <message>
        <source>Die Seite hat zu viele Ebenen.</source>
        <translation>The page has too many layers.</translation>
    </message>
</context>
<context>
    <name>PvLayersOrderDialog</name>
    <message>
        <source>Ebenenreihenfolge ändern</source>
        <translation>Change layer order</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Ebene eine Position nach vorne</source>
        <translation>Move layer one position forward</translation>
    </message>
    <message>
        <source>Ebene eine Position nach hinten</source>
        <translation>Move layer one position back</translation>
    </message>
</context>
<context>
    <name>PvLoadBudget</name>
    <message>
        <source>Die Zeichnung %1 überschreitet die Grenzen des Ladens. Weggelassen wurden %2 Texte und %3 Bilder.</source>
        <translation>The drawing %1 goes beyond the limits of loading. %2 texts and %3 pictures were left out.</translation>
    </message>
</context>
<context>
    <name>PvLibrary</name>
    <message>
        <source>Bibliothek</source>
        <translation>Library</translation>
    </message>
    <message>
        <source>Alle Bibliotheksobjekte der ausgewählten Seite darstellen</source>
        <translation>Show all library objects of the selected page</translation>
    </message>
    <message>
        <source>Bibliotheksobjekte im Maßstab 1:1 darstellen</source>
        <translation>Show library objects at a scale of 1:1</translation>
    </message>
    <message>
        <source>Bibliothek öffnen</source>
        <translation>Open library</translation>
    </message>
    <message>
        <source>Seite in Bibliothek auswählen</source>
        <translation>Select page in library</translation>
    </message>
    <message>
        <source>Bibliothek: %1</source>
        <translation>Library: %1</translation>
    </message>
    <message>
        <source>Bibliothek &apos;%1&apos; laden</source>
        <translation>Load library &apos;%1&apos;</translation>
    </message>
    <message>
        <source>&amp;Mehr Bibliotheken...</source>
        <translation>&amp;More libraries...</translation>
    </message>
    <message>
        <source>Nach Bibliotheken suchen</source>
        <translation>Search for libraries</translation>
    </message>
</context>
<context>
    <name>PvMainWindow</name>
    <message>
        <source>Die Zeichnung kann nicht exportiert werden, weil sie geschützt ist!</source>
        <translation>The drawing cannot be exported because it is protected!</translation>
    </message>
    <message>
        <source>Unbekanntes Bildformat!</source>
        <translation>Unknown image format!</translation>
    </message>
    <message>
        <source>Die Datei wird von einer anderen Instanz bearbeitet.</source>
        <translation>The file is being edited by another instance.</translation>
    </message>
    <message>
        <source>&lt;p&gt;Beim Speichern der Datei&lt;br/&gt;&lt;br/&gt;&lt;b&gt;%1&lt;/b&gt;&lt;br/&gt;&lt;br/&gt;ist ein Fehler aufgetreten.&lt;br/&gt;&lt;br/&gt;&lt;b&gt;Für mehr Informationen siehe Details.&lt;/b&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;An error occurred while saving the file&lt;br/&gt;&lt;br/&gt;&lt;b&gt;%1&lt;/b&gt;&lt;br/&gt;&lt;br/&gt;&lt;b&gt;See the details for more information.&lt;/b&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Das Dokument wurde wiederhergestellt.&lt;br/&gt;&lt;br/&gt;Das Dokument wurde noch nicht gespeichert!&lt;br/&gt;Wollen Sie die Änderungen speichern?&lt;/p&gt;</source>
        <translation>&lt;p&gt;The document was recovered.&lt;br/&gt;&lt;br/&gt;The document has not been saved yet!&lt;br/&gt;Do you want to save the changes?&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Das Dokument&lt;br/&gt;&lt;b&gt;%1&lt;/b&gt;&lt;br/&gt;wurde wiederhergestellt.&lt;br/&gt;&lt;br/&gt;Seit der letzten regulären Speicherung wurden Änderungen vorgenommen!&lt;br/&gt;Wollen Sie die Änderungen speichern?&lt;/p&gt;</source>
        <translation>&lt;p&gt;The document&lt;br/&gt;&lt;b&gt;%1&lt;/b&gt;&lt;br/&gt;was recovered.&lt;br/&gt;&lt;br/&gt;It was changed since it was last saved!&lt;br/&gt;Do you want to save the changes?&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Das Dokument wurde geändert.&lt;br/&gt;&lt;br/&gt;Wollen Sie die Änderungen speichern?&lt;/p&gt;</source>
        <translation>&lt;p&gt;The document was changed.&lt;br/&gt;&lt;br/&gt;Do you want to save the changes?&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Das Dokument&lt;br/&gt;&lt;b&gt;%1&lt;/b&gt;&lt;br/&gt;wurde geändert.&lt;br/&gt;&lt;br/&gt;Wollen Sie die Änderungen speichern?&lt;/p&gt;</source>
        <translation>&lt;p&gt;The document&lt;br/&gt;&lt;b&gt;%1&lt;/b&gt;&lt;br/&gt;was changed.&lt;br/&gt;&lt;br/&gt;Do you want to save the changes?&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Unbenannt</source>
        <translation>Untitled</translation>
    </message>
    <message>
        <source>[WIEDERHERGESTELLT]</source>
        <translation>[RECOVERED]</translation>
    </message>
    <message>
        <source>[GESCHÜTZT]</source>
        <translation>[PROTECTED]</translation>
    </message>
    <message>
        <source>[SCHREIBGESCHÜTZT]</source>
        <translation>[READ-ONLY]</translation>
    </message>
    <message>
        <source>%1 Datei &apos;%2&apos; öffnen</source>
        <translation>Open %1 file &apos;%2&apos;</translation>
    </message>
    <message>
        <source>Neu aus Vorlage</source>
        <translation>New from template</translation>
    </message>
    <message>
        <source>Speichern unter</source>
        <translation>Save as</translation>
    </message>
    <message>
        <source>&lt;p&gt;Datei &lt;b&gt;&apos;%1&apos;&lt;/b&gt; als&lt;br/&gt;Datei &lt;b&gt;&apos;%2&apos;&lt;/b&gt; speichern?&lt;/p&gt;</source>
        <translation>&lt;p&gt;Save file &lt;b&gt;&apos;%1&apos;&lt;/b&gt; as&lt;br/&gt;file &lt;b&gt;&apos;%2&apos;&lt;/b&gt;?&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Datei existiert bereits. Überschreiben?</source>
        <translation>The file exists already. Overwrite it?</translation>
    </message>
    <message>
        <source>Datei wird gespeichert...</source>
        <translation>Saving file...</translation>
    </message>
    <message>
        <source>Datei wurde gespeichert</source>
        <translation>File saved</translation>
    </message>
    <message>
        <source>Backup wird gespeichert...</source>
        <translation>Saving backup...</translation>
    </message>
    <message>
        <source>Backup wurde gespeichert</source>
        <translation>Backup saved</translation>
    </message>
    <message>
        <source>Backup konnte nicht gespeichert werden!</source>
        <translation>Backup could not be saved!</translation>
    </message>
    <message>
        <source>&lt;p&gt;Das Dokument&lt;br/&gt;&lt;b&gt;%1&lt;/b&gt;&lt;br/&gt;wurde geändert.&lt;br/&gt;&lt;br/&gt;Wollen Sie die Änderungen übernehmen?&lt;/p&gt;</source>
        <translation>&lt;p&gt;The document&lt;br/&gt;&lt;b&gt;%1&lt;/b&gt;&lt;br/&gt;has been modified.&lt;br/&gt;&lt;br/&gt;Do you want to apply the changes?&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Ungültige Datei</source>
        <translation>Invalid file</translation>
    </message>
    <message>
        <source>Weiß</source>
        <translation>White</translation>
    </message>
    <message>
        <source>Text tiefstellen</source>
        <translation>Lower text</translation>
    </message>
    <message>
        <source>Text hochstellen</source>
        <translation>Raise text</translation>
    </message>
    <message>
        <source>Texturtyp ändern</source>
        <translation>Change texture</translation>
    </message>
    <message>
        <source>Farbverlauftyp ändern</source>
        <translation>Change gradient type</translation>
    </message>
    <message>
        <source>Farbverlaufrichtung ändern</source>
        <translation>Change gradient direction</translation>
    </message>
    <message>
        <source>Schraffurtyp ändern</source>
        <translation>Change hatch pattern</translation>
    </message>
    <message>
        <source>Linienkantenglättung ändern</source>
        <translation>Change line antialiasing</translation>
    </message>
    <message>
        <source>Linienverbindung ändern</source>
        <translation>Change line join</translation>
    </message>
    <message>
        <source>Linienenden ändern</source>
        <translation>Change line ends</translation>
    </message>
    <message>
        <source>Linienhintergrundfarbe ändern</source>
        <translation>Change line background colour</translation>
    </message>
    <message>
        <source>Linienstärke ändern</source>
        <translation>Change line width</translation>
    </message>
    <message>
        <source>Linientyp ändern</source>
        <translation>Change line style</translation>
    </message>
    <message>
        <source>Die ausgewählten Elemente in Polygone umwandeln</source>
        <translation>Convert the selected items into polygons</translation>
    </message>
    <message>
        <source>Polygon</source>
        <translation>Polygon</translation>
    </message>
    <message>
        <source>Die ausgewählten Polygone zerlegen</source>
        <translation>Split the selected polygons</translation>
    </message>
    <message>
        <source>Zerlegen</source>
        <translation>Split</translation>
    </message>
    <message>
        <source>Die ausgewählten Polygone verschmelzen</source>
        <translation>Merge the selected polygons</translation>
    </message>
    <message>
        <source>Verschmelzen</source>
        <translation>Merge</translation>
    </message>
    <message>
        <source>Die ausgewählten Knoten symmetrisch machen</source>
        <translation>Make the selected nodes symmetric</translation>
    </message>
    <message>
        <source>Sym.</source>
        <translation>Sym.</translation>
    </message>
    <message>
        <source>Symmetrisch</source>
        <translation>Symmetric</translation>
    </message>
    <message>
        <source>Die ausgewählten Knoten glätten</source>
        <translation>Smooth the selected nodes</translation>
    </message>
    <message>
        <source>Glatt</source>
        <translation>Smooth</translation>
    </message>
    <message>
        <source>Die ausgewählten Knoten in Ecken umwandeln</source>
        <translation>Convert the selected nodes into cusps</translation>
    </message>
    <message>
        <source>Ecke</source>
        <translation>Cusp</translation>
    </message>
    <message>
        <source>Kurve zwischen ausgewählten Knoten in Linie umwandeln</source>
        <translation>Convert the curve between the selected nodes into a line</translation>
    </message>
    <message>
        <source>Linie zwischen ausgewählten Knoten in Kurve umwandeln</source>
        <translation>Convert the line between the selected nodes into a curve</translation>
    </message>
    <message>
        <source>Kurve</source>
        <translation>Curve</translation>
    </message>
    <message>
        <source>Liniensegmente zwischen ausgewählten Knoten entfernen</source>
        <translation>Remove the line segments between the selected nodes</translation>
    </message>
    <message>
        <source>Linie entf.</source>
        <translation>Remove line</translation>
    </message>
    <message>
        <source>Linie entfernen</source>
        <translation>Remove line</translation>
    </message>
    <message>
        <source>Linie an ausgewählten Knoten trennen</source>
        <translation>Break the line at the selected nodes</translation>
    </message>
    <message>
        <source>Trennen</source>
        <translation>Break</translation>
    </message>
    <message>
        <source>Ausgewählte Endknoten mit neuer Linie verbinden</source>
        <translation>Join the selected end nodes with a new line</translation>
    </message>
    <message>
        <source>Linie verb.</source>
        <translation>Join line</translation>
    </message>
    <message>
        <source>Linie verbinden</source>
        <translation>Join with line</translation>
    </message>
    <message>
        <source>Ausgewählte Endknoten verbinden</source>
        <translation>Join the selected end nodes</translation>
    </message>
    <message>
        <source>Verbinden</source>
        <translation>Join</translation>
    </message>
    <message>
        <source>Ausgewählte Knoten löschen</source>
        <translation>Delete the selected nodes</translation>
    </message>
    <message>
        <source>Löschen</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Neue Knoten zwischen den
ausgewählten Knoten einfügen</source>
        <translation>Insert new nodes between the
selected nodes</translation>
    </message>
    <message>
        <source>Neu</source>
        <translation>New</translation>
    </message>
    <message>
        <source>Ausgewählte Elemente nach rechts drehen</source>
        <translation>Rotate the selected items to the right</translation>
    </message>
    <message>
        <source>Rechts drehen</source>
        <translation>Rotate right</translation>
    </message>
    <message>
        <source>Nach rechts drehen</source>
        <translation>Rotate right</translation>
    </message>
    <message>
        <source>Ausgewählte Elemente nach links drehen</source>
        <translation>Rotate the selected items to the left</translation>
    </message>
    <message>
        <source>Links drehen</source>
        <translation>Rotate left</translation>
    </message>
    <message>
        <source>Nach links drehen</source>
        <translation>Rotate left</translation>
    </message>
    <message>
        <source>Ausgewählte Elemente um 90° nach rechts drehen</source>
        <translation>Rotate the selected items 90° to the right</translation>
    </message>
    <message>
        <source>90° nach rechts drehen</source>
        <translation>Rotate 90° to the right</translation>
    </message>
    <message>
        <source>90° rechts</source>
        <translation>90° right</translation>
    </message>
    <message>
        <source>90° &amp;rechts drehen</source>
        <translation>Rotate 90° &amp;right</translation>
    </message>
    <message>
        <source>Ausgewählte Elemente um 90° nach links drehen</source>
        <translation>Rotate the selected items 90° to the left</translation>
    </message>
    <message>
        <source>90° nach links drehen</source>
        <translation>Rotate 90° to the left</translation>
    </message>
    <message>
        <source>90° links</source>
        <translation>90° left</translation>
    </message>
    <message>
        <source>90° &amp;links drehen</source>
        <translation>Rotate 90° &amp;left</translation>
    </message>
    <message>
        <source>Ausgewählte Elemente vertikal spiegeln</source>
        <translation>Mirror the selected items vertically</translation>
    </message>
    <message>
        <source>Vertikal spiegeln</source>
        <translation>Mirror vertically</translation>
    </message>
    <message>
        <source>&amp;Vertikal spiegeln</source>
        <translation>Mirror &amp;vertically</translation>
    </message>
    <message>
        <source>Ausgewählte Elemente horizontal spiegeln</source>
        <translation>Mirror the selected items horizontally</translation>
    </message>
    <message>
        <source>Horizontal spiegeln</source>
        <translation>Mirror horizontally</translation>
    </message>
    <message>
        <source>&amp;Horizontal spiegeln</source>
        <translation>Mirror &amp;horizontally</translation>
    </message>
    <message>
        <source>Umschließendes Rechteck der ausgewählten Elemente um Faktor verkleinern</source>
        <translation>Reduce the bounding rectangle of the selected items by the factor</translation>
    </message>
    <message>
        <source>Verkleinern</source>
        <translation>Reduce</translation>
    </message>
    <message>
        <source>Um Faktor verkleinern</source>
        <translation>Reduce by factor</translation>
    </message>
    <message>
        <source>Umschließendes Rechteck der ausgewählten Elemente um Faktor vergrößern</source>
        <translation>Enlarge the bounding rectangle of the selected items by the factor</translation>
    </message>
    <message>
        <source>Vergrößern</source>
        <translation>Enlarge</translation>
    </message>
    <message>
        <source>Um Faktor vergrößern</source>
        <translation>Enlarge by factor</translation>
    </message>
    <message>
        <source>Umschließendes Rechteck der ausgewählten Elemente auf die Hälfte verkleinern</source>
        <translation>Reduce the bounding rectangle of the selected items to half size</translation>
    </message>
    <message>
        <source>Auf die Hälfte verkleinern</source>
        <translation>Reduce to half size</translation>
    </message>
    <message>
        <source>Halbieren</source>
        <translation>Halve</translation>
    </message>
    <message>
        <source>Größe &amp;halbieren</source>
        <translation>&amp;Halve size</translation>
    </message>
    <message>
        <source>Ausgewählte Elemente auf das Doppelte vergrößern</source>
        <translation>Enlarge the selected items to double size</translation>
    </message>
    <message>
        <source>Auf das Doppelte vergrößern</source>
        <translation>Enlarge to double size</translation>
    </message>
    <message>
        <source>Verdoppeln</source>
        <translation>Double</translation>
    </message>
    <message>
        <source>Größe &amp;verdoppeln</source>
        <translation>&amp;Double size</translation>
    </message>
    <message>
        <source>Einheit für Winkel</source>
        <translation>Unit of angles</translation>
    </message>
    <message>
        <source>Einheit für Winklel der ausgewählten Elemente</source>
        <translation>Unit of the angle of the selected items</translation>
    </message>
    <message>
        <source>Einheit für Position der ausgewählten Knoten</source>
        <translation>Unit of the position of the selected nodes</translation>
    </message>
    <message>
        <source>Einheit für Bezugspunkt der ausgewählten Elemente</source>
        <translation>Unit of the reference point of the selected items</translation>
    </message>
    <message>
        <source>Einheit für Position und Größe</source>
        <translation>Unit of position and size</translation>
    </message>
    <message>
        <source>Transformation (Skalierung, Rotation, Scherung) der ausgewählte Elemente zurücksetzen</source>
        <translation>Reset the transformation (scaling, rotation, shear) of the selected items</translation>
    </message>
    <message>
        <source>Transformation zurücksetzen</source>
        <translation>Reset transformation</translation>
    </message>
    <message>
        <source>Zurücksetzen</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Transformation &amp;zurücksetzen</source>
        <translation>&amp;Reset transformation</translation>
    </message>
    <message>
        <source>Zeichentabelle für die Auswahl einzelner Zeichen anzeigen</source>
        <translation>Show the character map to choose single characters</translation>
    </message>
    <message>
        <source>Zeichen</source>
        <translation>Characters</translation>
    </message>
    <message>
        <source>Zeichentabelle...</source>
        <translation>Character map...</translation>
    </message>
    <message>
        <source>Textbreite und Texthöhe fixieren</source>
        <translation>Fix text width and height</translation>
    </message>
    <message>
        <source>Fixiert</source>
        <translation>Fixed</translation>
    </message>
    <message>
        <source>Tief</source>
        <translation>Sub</translation>
    </message>
    <message>
        <source>Schriftposition: Tiefgestellt</source>
        <translation>Script position: subscript</translation>
    </message>
    <message>
        <source>Tiefgestellt</source>
        <translation>Subscript</translation>
    </message>
    <message>
        <source>Hoch</source>
        <translation>Super</translation>
    </message>
    <message>
        <source>Schriftposition: Hochgestellt</source>
        <translation>Script position: superscript</translation>
    </message>
    <message>
        <source>Hochgestellt</source>
        <translation>Superscript</translation>
    </message>
    <message>
        <source>Schriftposition: Normal</source>
        <translation>Script position: normal</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Vertikale Ausrichtung: Unten</source>
        <translation>Vertical alignment: bottom</translation>
    </message>
    <message>
        <source>Vertikale Ausrichtung: Mitte</source>
        <translation>Vertical alignment: middle</translation>
    </message>
    <message>
        <source>Vertikale Ausrichtung: Oben</source>
        <translation>Vertical alignment: top</translation>
    </message>
    <message>
        <source>Horizontale Ausrichtung: Blocksatz</source>
        <translation>Horizontal alignment: justified</translation>
    </message>
    <message>
        <source>Block</source>
        <translation>Justify</translation>
    </message>
    <message>
        <source>Horizontale Ausrichtung: Rechts</source>
        <translation>Horizontal alignment: right</translation>
    </message>
    <message>
        <source>Zent.</source>
        <translation>Centre</translation>
    </message>
    <message>
        <source>Horizontale Ausrichtung: Zentriert</source>
        <translation>Horizontal alignment: centred</translation>
    </message>
    <message>
        <source>Horizontale Ausrichtung: Links</source>
        <translation>Horizontal alignment: left</translation>
    </message>
    <message>
        <source> Gestaucht </source>
        <translation> Condensed </translation>
    </message>
    <message>
        <source>Gestaucht</source>
        <translation>Condensed</translation>
    </message>
    <message>
        <source>Unters.</source>
        <translation>Underl.</translation>
    </message>
    <message>
        <source>Unterstrichen</source>
        <translation>Underline</translation>
    </message>
    <message>
        <source>Kursiv</source>
        <translation>Italic</translation>
    </message>
    <message>
        <source>Fett</source>
        <translation>Bold</translation>
    </message>
    <message>
        <source>Lade Einstellungen...</source>
        <translation>Loading settings...</translation>
    </message>
    <message>
        <source>Lade Bibliothek (%1)...</source>
        <translation>Loading library (%1)...</translation>
    </message>
    <message>
        <source>Einheit des Lineals per Kontextmenü änderbar.</source>
        <translation>The ruler's unit can be changed from its context menu.</translation>
    </message>
    <message>
        <source>Das Dokument ist nicht editierbar.</source>
        <translation>The document cannot be edited.</translation>
    </message>
    <message>
        <source>Vorherige Seite</source>
        <translation>Previous page</translation>
    </message>
    <message>
        <source>Nächste Seite</source>
        <translation>Next page</translation>
    </message>
    <message>
        <source>Ebene nicht gesperrt/gesperrt</source>
        <translation>Layer not locked/locked</translation>
    </message>
    <message>
        <source>Ebene sichtbar/unsichtbar</source>
        <translation>Layer visible/invisible</translation>
    </message>
    <message>
        <source>Ebene druckbar/nicht druckbar</source>
        <translation>Layer printable/not printable</translation>
    </message>
    <message>
        <source>&amp;Neu</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>Erzeugt eine neue %1 Datei aus Vorlage &apos;%2&apos;</source>
        <translation>Creates a new %1 file from template &apos;%2&apos;</translation>
    </message>
    <message>
        <source>&amp;Mehr Vorlagen...</source>
        <translation>&amp;More templates...</translation>
    </message>
    <message>
        <source>Nach Vorlagen suchen</source>
        <translation>Search for templates</translation>
    </message>
    <message>
        <source>&amp;Öffnen...</source>
        <translation>&amp;Open...</translation>
    </message>
    <message>
        <source>Öffnet eine %1 Datei</source>
        <translation>Opens a %1 file</translation>
    </message>
    <message>
        <source>&amp;Übernehmen</source>
        <translation>&amp;Apply</translation>
    </message>
    <message>
        <source>Übernimmt die Änderungen und aktualisiert das Trevanta Arbeitsblatt</source>
        <translation>Applies the changes and updates the Trevanta worksheet</translation>
    </message>
    <message>
        <source>Die Verbindung zu Trevanta konnte nicht hergestellt werden: %1
%2 arbeitet ohne Verbindung weiter.</source>
        <translation>The connection to Trevanta could not be made: %1
%2 goes on without a connection.</translation>
    </message>
    <message>
        <source>&amp;Speichern</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>Speichert die aktuelle %1 Datei</source>
        <translation>Saves the current %1 file</translation>
    </message>
    <message>
        <source>Speichern &amp;unter...</source>
        <translation>Save &amp;as...</translation>
    </message>
    <message>
        <source>Speichert die aktuelle %1 Datei mit neuem Namen</source>
        <translation>Saves the current %1 file under a new name</translation>
    </message>
    <message>
        <source>E&amp;xportieren...</source>
        <translation>E&amp;xport...</translation>
    </message>
    <message>
        <source>Kopie der aktuellen %1 Datei mit anderem Namen oder anderem Format erzeugen</source>
        <translation>Create a copy of the current %1 file with another name or in another format</translation>
    </message>
    <message>
        <source>Mit &amp;Passwort schützen...</source>
        <translation>Protect with pass&amp;word...</translation>
    </message>
    <message>
        <source>Aktuelle %1 Datei mit einem Passwort, das %1 prüft, gegen Bearbeiten, Anzeigen, Ausdrucken oder Exportieren schützen; die Datei wird nicht verschlüsselt</source>
        <translation>Protect the current %1 file with a password that %1 checks against editing, viewing, printing or exporting; the file is not encrypted</translation>
    </message>
    <message>
        <source>Passwortschutz &amp;aufheben...</source>
        <translation>Re&amp;move password protection...</translation>
    </message>
    <message>
        <source>Passwortschutz der aktuellen %1 Datei aufheben</source>
        <translation>Remove the password protection of the current %1 file</translation>
    </message>
    <message>
        <source>&amp;Liste löschen</source>
        <translation>&amp;Clear list</translation>
    </message>
    <message>
        <source>Liste der zuletzt geöffneten Dateien löschen</source>
        <translation>Clear the list of recently opened files</translation>
    </message>
    <message>
        <source>&amp;Zuletzt geöffnet</source>
        <translation>&amp;Recently opened</translation>
    </message>
    <message>
        <source>&amp;Drucken...</source>
        <translation>&amp;Print...</translation>
    </message>
    <message>
        <source>Druckt die aktuelle %1 Datei</source>
        <translation>Prints the current %1 file</translation>
    </message>
    <message>
        <source>Druckvorsc&amp;hau...</source>
        <translation>Print pre&amp;view...</translation>
    </message>
    <message>
        <source>Druckvorschau für die aktuelle %1 Datei</source>
        <translation>Print preview of the current %1 file</translation>
    </message>
    <message>
        <source>&amp;Eigenschaften von Dokument...</source>
        <translation>&amp;Properties of document...</translation>
    </message>
    <message>
        <source>Eigenschaften für die aktuelle %1 Datei bearbeiten</source>
        <translation>Edit the properties of the current %1 file</translation>
    </message>
    <message>
        <source>&amp;Zurück zu Trevanta</source>
        <translation>&amp;Back to Trevanta</translation>
    </message>
    <message>
        <source>%1 beenden und zurück zu Trevanta</source>
        <translation>Quit %1 and go back to Trevanta</translation>
    </message>
    <message>
        <source>&amp;Beenden	 Alt+F4</source>
        <translation>E&amp;xit	 Alt+F4</translation>
    </message>
    <message>
        <source>Schließt alle offenen Dateien und beendet %1</source>
        <translation>Closes all open files and quits %1</translation>
    </message>
    <message>
        <source>&amp;Rückgängig</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>Rück.</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>&amp;Wiederherstellen</source>
        <translation>&amp;Redo</translation>
    </message>
    <message>
        <source>Wieder.</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>&amp;Kopieren</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>Ausgewählte Elemente in die Zwischenablage kopieren</source>
        <translation>Copy the selected items to the clipboard</translation>
    </message>
    <message>
        <source>&amp;Einfügen</source>
        <translation>&amp;Paste</translation>
    </message>
    <message>
        <source>Inhalt der Zwischenablage einfügen</source>
        <translation>Paste the contents of the clipboard</translation>
    </message>
    <message>
        <source>Auss&amp;chneiden</source>
        <translation>Cu&amp;t</translation>
    </message>
    <message>
        <source>Ausgewählte Elemente ausschneiden und in die Zwischenablage kopieren</source>
        <translation>Cut the selected items and copy them to the clipboard</translation>
    </message>
    <message>
        <source>&amp;Löschen</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>&amp;Alles auswählen</source>
        <translation>Select &amp;all</translation>
    </message>
    <message>
        <source>Alle Elemente der aktuellen Ebene auswählen</source>
        <translation>Select all items of the current layer</translation>
    </message>
    <message>
        <source>Auswahl a&amp;ufheben</source>
        <translation>&amp;Deselect</translation>
    </message>
    <message>
        <source>Auswahl aller Elemente aufheben</source>
        <translation>Deselect all items</translation>
    </message>
    <message>
        <source>&amp;Duplizieren</source>
        <translation>D&amp;uplicate</translation>
    </message>
    <message>
        <source>Ausgewählte Elemente duplizieren</source>
        <translation>Duplicate the selected items</translation>
    </message>
    <message>
        <source>An &amp;Knoten einrasten</source>
        <translation>Snap to &amp;nodes</translation>
    </message>
    <message>
        <source>Knoten</source>
        <translation>Nodes</translation>
    </message>
    <message>
        <source>Ursprung und Knoten beim Verschieben an Knoten von Elementen einrasten</source>
        <translation>Snap origin and nodes to the nodes of items while moving</translation>
    </message>
    <message>
        <source>An &amp;Schnittpunkten einrasten</source>
        <translation>Snap to &amp;intersections</translation>
    </message>
    <message>
        <source>Schnitt.</source>
        <translation>Intersect.</translation>
    </message>
    <message>
        <source>Ursprung und Knoten beim Verschieben an Schnittpunkten von Elementen einrasten</source>
        <translation>Snap origin and nodes to the intersections of items while moving</translation>
    </message>
    <message>
        <source>An Umriss&amp;linien einrasten</source>
        <translation>Snap to &amp;outlines</translation>
    </message>
    <message>
        <source>Umriss</source>
        <translation>Outline</translation>
    </message>
    <message>
        <source>Ursprung und Knoten beim Verschieben an Umrisslinien von Elementen einrasten</source>
        <translation>Snap origin and nodes to the outlines of items while moving</translation>
    </message>
    <message>
        <source>An &amp;Mittelpunkten einrasten</source>
        <translation>Snap to &amp;centres</translation>
    </message>
    <message>
        <source>Zentrum</source>
        <translation>Centre</translation>
    </message>
    <message>
        <source>Ursprung und Knoten beim Verschieben an Mittelpunkten von Elementen einrasten</source>
        <translation>Snap origin and nodes to the centres of items while moving</translation>
    </message>
    <message>
        <source>An &amp;Ecken von umschließendem Rechteck einrasten</source>
        <translation>Snap to &amp;corners of bounding rectangle</translation>
    </message>
    <message>
        <source>Ecken</source>
        <translation>Corners</translation>
    </message>
    <message>
        <source>Ursprung und Knoten beim Verschieben an Ecken von umschließenden Rechtecken einrasten</source>
        <translation>Snap origin and nodes to the corners of bounding rectangles while moving</translation>
    </message>
    <message>
        <source>An &amp;umschließendem Rechteck einrasten</source>
        <translation>Snap to &amp;bounding rectangle</translation>
    </message>
    <message>
        <source>Rechteck</source>
        <translation>Rectangle</translation>
    </message>
    <message>
        <source>Ursprung und Knoten beim Verschieben an umschließenden Rechtecken einrasten</source>
        <translation>Snap origin and nodes to bounding rectangles while moving</translation>
    </message>
    <message>
        <source>An &amp;Hilfslinien einrasten</source>
        <translation>Snap to &amp;guide lines</translation>
    </message>
    <message>
        <source>Linien</source>
        <translation>Lines</translation>
    </message>
    <message>
        <source>Ursprung und Knoten beim Verschieben an Hilfslinien einrasten</source>
        <translation>Snap origin and nodes to guide lines while moving</translation>
    </message>
    <message>
        <source>An &amp;Gitter einrasten</source>
        <translation>Snap to &amp;grid</translation>
    </message>
    <message>
        <source>Gitter</source>
        <translation>Grid</translation>
    </message>
    <message>
        <source>Ursprung und Knoten beim Verschieben am Gitter einrasten</source>
        <translation>Snap origin and nodes to the grid while moving</translation>
    </message>
    <message>
        <source>&amp;Basisgitter</source>
        <translation>&amp;Base grid</translation>
    </message>
    <message>
        <source>Ganz</source>
        <translation>Full</translation>
    </message>
    <message>
        <source>Basisgitter</source>
        <translation>Base grid</translation>
    </message>
    <message>
        <source>Ganzes Basisgitter</source>
        <translation>Full base grid</translation>
    </message>
    <message>
        <source>&amp;Halbes Basisgitter</source>
        <translation>&amp;Half base grid</translation>
    </message>
    <message>
        <source>Halb</source>
        <translation>Half</translation>
    </message>
    <message>
        <source>Halbes Basisgitter</source>
        <translation>Half base grid</translation>
    </message>
    <message>
        <source>&amp;Viertel Basisgitter</source>
        <translation>&amp;Quarter base grid</translation>
    </message>
    <message>
        <source>Viertel</source>
        <translation>Quarter</translation>
    </message>
    <message>
        <source>Viertel Basisgitter</source>
        <translation>Quarter base grid</translation>
    </message>
    <message>
        <source>&amp;Rotieren</source>
        <translation>&amp;Rotate</translation>
    </message>
    <message>
        <source>Elemente rotieren</source>
        <translation>Rotate items</translation>
    </message>
    <message>
        <source>Griffe zum Rotieren der ausgewählten Elemente anzeigen</source>
        <translation>Show the handles for rotating the selected items</translation>
    </message>
    <message>
        <source>&amp;Scheren</source>
        <translation>&amp;Shear</translation>
    </message>
    <message>
        <source>Elemente scheren</source>
        <translation>Shear items</translation>
    </message>
    <message>
        <source>Griffe zum Scheren der ausgewählten Elemente anzeigen</source>
        <translation>Show the handles for shearing the selected items</translation>
    </message>
    <message>
        <source>&amp;Transformiert</source>
        <translation>&amp;Transformed</translation>
    </message>
    <message>
        <source>Transformiertes Rechteck anzeigen</source>
        <translation>Show transformed rectangle</translation>
    </message>
    <message>
        <source>Auswahlrahmen mit der Transformation der ausgewählten Elemente anzeigen</source>
        <translation>Show the selection frame with the transformation of the selected items</translation>
    </message>
    <message>
        <source>&amp;Gitter sichtbar/unsichtbar</source>
        <translation>&amp;Grid visible/invisible</translation>
    </message>
    <message>
        <source>Gitter sichtbar/unsichtbar.
Rechtsklick: Gitter bearbeiten.</source>
        <translation>Grid visible/invisible.
Right click: edit grid.</translation>
    </message>
    <message>
        <source>Gitter für aktuelle Seite sichtbar/unsichtbar schalten. Mit &lt;b&gt;Rechtsklick&lt;/b&gt; Gittereigenschaften bearbeiten.</source>
        <translation>Show or hide the grid of the current page. &lt;b&gt;Right click&lt;/b&gt; to edit the grid properties.</translation>
    </message>
    <message>
        <source>&amp;Einrasten ein-/ausschalten</source>
        <translation>&amp;Snapping on/off</translation>
    </message>
    <message>
        <source>Einrasten</source>
        <translation>Snapping</translation>
    </message>
    <message>
        <source>Einrasten ein-/ausschalten.
Rechtsklick: Einrasten bearbeiten.</source>
        <translation>Snapping on/off.
Right click: edit snapping.</translation>
    </message>
    <message>
        <source>Einrasten für aktuelle Seite ein-/ausschalten. Mit gedrückter &lt;b&gt;Strg-Taste&lt;/b&gt; Verhalten umkehren. Mit &lt;b&gt;Rechtsklick&lt;/b&gt; Einrasten bearbeiten.</source>
        <translation>Switch snapping on or off for the current page. Hold down the &lt;b&gt;Ctrl key&lt;/b&gt; to reverse the behaviour. &lt;b&gt;Right click&lt;/b&gt; to edit snapping.</translation>
    </message>
    <message>
        <source>&amp;Umrissmodus</source>
        <translation>&amp;Outline mode</translation>
    </message>
    <message>
        <source>Nur Umrisslinien darstellen</source>
        <translation>Show outlines only</translation>
    </message>
    <message>
        <source>Elemente nur mit ihren Umrisslinien darstellen</source>
        <translation>Show items by their outlines only</translation>
    </message>
    <message>
        <source>&amp;Vollbildmodus</source>
        <translation>&amp;Full screen</translation>
    </message>
    <message>
        <source>Vollbildmodus ein-/ausschalten</source>
        <translation>Full screen on/off</translation>
    </message>
    <message>
        <source>Fenster im Vollbildmodus anzeigen oder zurückschalten</source>
        <translation>Show the window full screen or switch back</translation>
    </message>
    <message>
        <source>&amp;Gitter...</source>
        <translation>&amp;Grid...</translation>
    </message>
    <message>
        <source>Gitter einrichten</source>
        <translation>Set up grid</translation>
    </message>
    <message>
        <source>Gitter der aktuellen Seite einrichten</source>
        <translation>Set up the grid of the current page</translation>
    </message>
    <message>
        <source>Ei&amp;nrasten...</source>
        <translation>S&amp;napping...</translation>
    </message>
    <message>
        <source>Einrasten für Seite einrichten</source>
        <translation>Set up snapping for page</translation>
    </message>
    <message>
        <source>Einrasten für die aktuelle Seite einrichten</source>
        <translation>Set up snapping for the current page</translation>
    </message>
    <message>
        <source>&amp;Lineal</source>
        <translation>&amp;Ruler</translation>
    </message>
    <message>
        <source>Lineale ein-/ausblenden</source>
        <translation>Show/hide rulers</translation>
    </message>
    <message>
        <source>St&amp;atus-/Informationszeile</source>
        <translation>St&amp;atus/information bar</translation>
    </message>
    <message>
        <source>Status-/Informationszeile ein-/ausblenden</source>
        <translation>Show/hide the status/information bar</translation>
    </message>
    <message>
        <source>&amp;Bibliothek</source>
        <translation>&amp;Library</translation>
    </message>
    <message>
        <source>Bibliothek ein-/ausblenden</source>
        <translation>Show/hide the library</translation>
    </message>
    <message>
        <source>&amp;Linien ausrichten</source>
        <translation>&amp;Align lines</translation>
    </message>
    <message>
        <source>Linien am Bildschirm an Pixeln ausrichten</source>
        <translation>Align lines to screen pixels</translation>
    </message>
    <message>
        <source>&apos;%1&apos; - Werkzeugleiste ein-/ausblenden</source>
        <translation>&apos;%1&apos; tool bar - show/hide</translation>
    </message>
    <message>
        <source>Datei</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Bearbeiten</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Rückgängig</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Gruppe</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>Gruppen</source>
        <translation>Groups</translation>
    </message>
    <message>
        <source>Anordnen</source>
        <translation>Arrange</translation>
    </message>
    <message>
        <source>Ausrichten</source>
        <translation>Align</translation>
    </message>
    <message>
        <source>Werkzeuge</source>
        <translation>Tools</translation>
    </message>
    <message>
        <source>Werkzeug</source>
        <translation>Tool</translation>
    </message>
    <message>
        <source>Zusätzlich</source>
        <translation>Extra</translation>
    </message>
    <message>
        <source>Stil</source>
        <translation>Style</translation>
    </message>
    <message>
        <source>Linie</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>Linienattribute der ausgewählten Elemente ändern</source>
        <translation>Change line attributes of the selected items</translation>
    </message>
    <message>
        <source>Fläche</source>
        <translation>Fill</translation>
    </message>
    <message>
        <source>Füllattribute der ausgewählten Elemente ändern</source>
        <translation>Change fill attributes of the selected items</translation>
    </message>
    <message>
        <source>Schrift</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>Schriftattribute der ausgewählten Elemente ändern</source>
        <translation>Change font attributes of the selected items</translation>
    </message>
    <message>
        <source>Linienstil</source>
        <translation>Line style</translation>
    </message>
    <message>
        <source>Linienstärke</source>
        <translation>Line width</translation>
    </message>
    <message>
        <source>Linienfarbe</source>
        <translation>Line colour</translation>
    </message>
    <message>
        <source>Linienhintergrundfarbe</source>
        <translation>Line background colour</translation>
    </message>
    <message>
        <source>Linientransparenz</source>
        <translation>Line transparency</translation>
    </message>
    <message>
        <source>Linienenden</source>
        <translation>Line ends</translation>
    </message>
    <message>
        <source>Linienverbindung</source>
        <translation>Line join</translation>
    </message>
    <message>
        <source>Kantenglättung</source>
        <translation>Antialiasing</translation>
    </message>
    <message>
        <source>Flächentyp</source>
        <translation>Fill type</translation>
    </message>
    <message>
        <source>Schraffurtyp</source>
        <translation>Hatch type</translation>
    </message>
    <message>
        <source>Farbverlaufrichtung</source>
        <translation>Gradient direction</translation>
    </message>
    <message>
        <source>Farbverlauftyp</source>
        <translation>Gradient type</translation>
    </message>
    <message>
        <source>Texturtyp</source>
        <translation>Texture type</translation>
    </message>
    <message>
        <source>Flächenfarbe</source>
        <translation>Fill colour</translation>
    </message>
    <message>
        <source>Schraffurfarbe</source>
        <translation>Hatch colour</translation>
    </message>
    <message>
        <source>Schraffurhintergrundfarbe</source>
        <translation>Hatch background colour</translation>
    </message>
    <message>
        <source>Anzahl Farben</source>
        <translation>Number of colours</translation>
    </message>
    <message>
        <source>Farbverlauf 1. Farbe</source>
        <translation>Gradient 1st colour</translation>
    </message>
    <message>
        <source>Helligkeit der 2. Farbe</source>
        <translation>Lightness of the 2nd colour</translation>
    </message>
    <message>
        <source>Farbverlauf 2. Farbe</source>
        <translation>Gradient 2nd colour</translation>
    </message>
    <message>
        <source>Flächentransparenz</source>
        <translation>Fill transparency</translation>
    </message>
    <message>
        <source>Keine</source>
        <translation>None</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>Vertikal</source>
        <translation>Vertical</translation>
    </message>
    <message>
        <source>VDiagonal</source>
        <translation>VDiagonal</translation>
    </message>
    <message>
        <source>RDiagonal</source>
        <translation>RDiagonal</translation>
    </message>
    <message>
        <source>Radial</source>
        <translation>Radial</translation>
    </message>
    <message>
        <source>Konisch</source>
        <translation>Conical</translation>
    </message>
    <message>
        <source>Eine Farbe</source>
        <translation>One colour</translation>
    </message>
    <message>
        <source>Zwei Farben</source>
        <translation>Two colours</translation>
    </message>
    <message>
        <source>Schriftart</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>Schriftgrad</source>
        <translation>Font size</translation>
    </message>
    <message>
        <source>Schriftfarbe</source>
        <translation>Font colour</translation>
    </message>
    <message>
        <source>Schrifthintergrundfarbe</source>
        <translation>Font background colour</translation>
    </message>
    <message>
        <source>Geometrie</source>
        <translation>Geometry</translation>
    </message>
    <message>
        <source>Position / Größe</source>
        <translation>Position / Size</translation>
    </message>
    <message>
        <source>Position und Größe der ausgewählten Elemente ändern</source>
        <translation>Change position and size of the selected items</translation>
    </message>
    <message>
        <source>Winkel</source>
        <translation>Angle</translation>
    </message>
    <message>
        <source>Winkel der ausgewählten Elemente ändern</source>
        <translation>Change angle of the selected items</translation>
    </message>
    <message>
        <source>Ursprung</source>
        <translation>Origin</translation>
    </message>
    <message>
        <source>Ursprung der ausgewählten Elemente ändern</source>
        <translation>Change origin of the selected items</translation>
    </message>
    <message>
        <source>Transformation</source>
        <translation>Transformation</translation>
    </message>
    <message>
        <source>Transformation des ausgewählten Elementes ändern</source>
        <translation>Change transformation of the selected item</translation>
    </message>
    <message>
        <source>Knoten / Geometrie</source>
        <translation>Nodes / Geometry</translation>
    </message>
    <message>
        <source>Position und Eigenschaften der ausgewählten Knoten ändern</source>
        <translation>Change position and properties of the selected nodes</translation>
    </message>
    <message>
        <source>&apos;Geometrie&apos; - Werkzeugleiste verriegeln</source>
        <translation>Lock &apos;Geometry&apos; tool bar</translation>
    </message>
    <message>
        <source>  X:</source>
        <translation>  X:</translation>
    </message>
    <message>
        <source>X-Position</source>
        <translation>X position</translation>
    </message>
    <message>
        <source>  Y:</source>
        <translation>  Y:</translation>
    </message>
    <message>
        <source>Y-Position</source>
        <translation>Y position</translation>
    </message>
    <message>
        <source>  Breite:</source>
        <translation>  Width:</translation>
    </message>
    <message>
        <source>Breite des umschließenden Rechtecks</source>
        <translation>Width of the bounding rectangle</translation>
    </message>
    <message>
        <source>  Höhe:</source>
        <translation>  Height:</translation>
    </message>
    <message>
        <source>Höhe des umschließenden Rechtecks</source>
        <translation>Height of the bounding rectangle</translation>
    </message>
    <message>
        <source>Faktor für vergrößern/verkleinern</source>
        <translation>Factor for enlarge/reduce</translation>
    </message>
    <message>
        <source>  Winkel:</source>
        <translation>  Angle:</translation>
    </message>
    <message>
        <source>Winkel der ausgewählten Elemente</source>
        <translation>Angle of the selected items</translation>
    </message>
    <message>
        <source>Winkel für links/rechts drehen</source>
        <translation>Angle for rotating left/right</translation>
    </message>
    <message>
        <source>X - Bezugspunkt der ausgewählten Elemente</source>
        <translation>X - reference point of the selected items</translation>
    </message>
    <message>
        <source>Y - Bezugspunkt der ausgewählten Elemente</source>
        <translation>Y - reference point of the selected items</translation>
    </message>
    <message>
        <source>  Horizontale
  Skalierung:</source>
        <translation>  Horizontal
  scale:</translation>
    </message>
    <message>
        <source>Horizontaler Skalierungsfaktor</source>
        <translation>Horizontal scale factor</translation>
    </message>
    <message>
        <source>  Vertikale
  Scherung:</source>
        <translation>  Vertical
  shear:</translation>
    </message>
    <message>
        <source>Vertikaler Scherungsfaktor</source>
        <translation>Vertical shear factor</translation>
    </message>
    <message>
        <source>  Horizontale
  Scherung:</source>
        <translation>  Horizontal
  shear:</translation>
    </message>
    <message>
        <source>Horizontaler Scherungsfaktor</source>
        <translation>Horizontal shear factor</translation>
    </message>
    <message>
        <source>  Vertikale
  Skalierung:</source>
        <translation>  Vertical
  scale:</translation>
    </message>
    <message>
        <source>Vertikaler Skalierungsfaktor</source>
        <translation>Vertical scale factor</translation>
    </message>
    <message>
        <source>X - Position der ausgewählten Knoten</source>
        <translation>X - position of the selected nodes</translation>
    </message>
    <message>
        <source>Y - Position der ausgewählten Knoten</source>
        <translation>Y - position of the selected nodes</translation>
    </message>
    <message>
        <source>  dX:</source>
        <translation>  dX:</translation>
    </message>
    <message>
        <source>Delta - X des ausgewählten Knotens zum Vorgängerknoten,
oder zweitem ausgewählten Knoten</source>
        <translation>Delta - X of the selected node to the previous node,
or to the second selected node</translation>
    </message>
    <message>
        <source>  dY:</source>
        <translation>  dY:</translation>
    </message>
    <message>
        <source>Delta - Y des ausgewählten Knotens zum Vorgängerknoten,
oder zweitem ausgewählten Knoten</source>
        <translation>Delta - Y of the selected node to the previous node,
or to the second selected node</translation>
    </message>
    <message>
        <source>Breite der ausgewählten Rechtecke</source>
        <translation>Width of the selected rectangles</translation>
    </message>
    <message>
        <source>Höhe der ausgewählten Rechtecke</source>
        <translation>Height of the selected rectangles</translation>
    </message>
    <message>
        <source>  Eckenradius:</source>
        <translation>  Corner radius:</translation>
    </message>
    <message>
        <source>Eckenradius der ausgewählten Rechtecke</source>
        <translation>Corner radius of the selected rectangles</translation>
    </message>
    <message>
        <source>  Anfangswinkel:</source>
        <translation>  Start angle:</translation>
    </message>
    <message>
        <source>Anfangswinkel der ausgewählten Kreis-/Ellipsebögen</source>
        <translation>Start angle of the selected circle/ellipse arcs</translation>
    </message>
    <message>
        <source>  Endwinkel:</source>
        <translation>  End angle:</translation>
    </message>
    <message>
        <source>Endwinkel der ausgewählten Kreis-/Ellipsebögen</source>
        <translation>End angle of the selected circle/ellipse arcs</translation>
    </message>
    <message>
        <source>&amp;Kleine Icons</source>
        <translation>&amp;Small icons</translation>
    </message>
    <message>
        <source>Kleine Icons in den Werkzeugleisten anzeigen</source>
        <translation>Show small icons in the tool bars</translation>
    </message>
    <message>
        <source>&amp;Text unter Icons</source>
        <translation>&amp;Text below icons</translation>
    </message>
    <message>
        <source>Text unter den Icons der Werkzeugleisten anzeigen</source>
        <translation>Show text below the icons of the tool bars</translation>
    </message>
    <message>
        <source>Kleine Icon&amp;schrift</source>
        <translation>Small icon &amp;font</translation>
    </message>
    <message>
        <source>Text unter den Icons in kleiner Schrift anzeigen</source>
        <translation>Show the text below the icons in a small font</translation>
    </message>
    <message>
        <source>&amp;Werkzeugleisten fixiert</source>
        <translation>&amp;Lock tool bars</translation>
    </message>
    <message>
        <source>Werkzeugleisten gegen Verschieben sperren</source>
        <translation>Lock the tool bars against moving</translation>
    </message>
    <message>
        <source>&amp;Standard</source>
        <translation>&amp;Standard</translation>
    </message>
    <message>
        <source>Werkzeugleisten in der Standardanordnung anzeigen</source>
        <translation>Show the tool bars in the standard arrangement</translation>
    </message>
    <message>
        <source>&amp;Minimal</source>
        <translation>&amp;Minimal</translation>
    </message>
    <message>
        <source>Nur die wichtigsten Werkzeugleisten anzeigen</source>
        <translation>Show the most important tool bars only</translation>
    </message>
    <message>
        <source>Ma&amp;ximal</source>
        <translation>Ma&amp;ximal</translation>
    </message>
    <message>
        <source>Alle Werkzeugleisten anzeigen</source>
        <translation>Show all tool bars</translation>
    </message>
    <message>
        <source>Ben&amp;utzer</source>
        <translation>&amp;User</translation>
    </message>
    <message>
        <source>Werkzeugleisten in der gespeicherten Benutzeranordnung anzeigen</source>
        <translation>Show the tool bars in the saved user arrangement</translation>
    </message>
    <message>
        <source>&amp;Benutzer Desktop speichern</source>
        <translation>Save &amp;user desktop</translation>
    </message>
    <message>
        <source>Aktuelle Anordnung der Werkzeugleisten als Benutzeranordnung speichern</source>
        <translation>Save the current arrangement of the tool bars as the user arrangement</translation>
    </message>
    <message>
        <source>Trevanta &amp;Hintergrundbild...</source>
        <translation>Trevanta &amp;background image...</translation>
    </message>
    <message>
        <source>Hintergrundbild des Trevanta Arbeitsblatts einstellen</source>
        <translation>Set up the background image of the Trevanta worksheet</translation>
    </message>
    <message>
        <source>Trevanta &amp;Automatisch aktualisieren</source>
        <translation>Trevanta &amp;automatic update</translation>
    </message>
    <message>
        <source>Trevanta Arbeitsblatt bei jeder Änderung automatisch aktualisieren</source>
        <translation>Update the Trevanta worksheet automatically on every change</translation>
    </message>
    <message>
        <source>Neue Ebene &amp;hinzufügen</source>
        <translation>&amp;Add new layer</translation>
    </message>
    <message>
        <source>Neue Ebene über der obersten Ebene hinzufügen</source>
        <translation>Add a new layer above the top layer</translation>
    </message>
    <message>
        <source>Neue Ebene ei&amp;nfügen</source>
        <translation>&amp;Insert new layer</translation>
    </message>
    <message>
        <source>Neue Ebene vor der aktuellen Ebene einfügen</source>
        <translation>Insert a new layer before the current layer</translation>
    </message>
    <message>
        <source>Aktuelle Ebene &amp;löschen</source>
        <translation>&amp;Delete current layer</translation>
    </message>
    <message>
        <source>Aktuelle Ebene mit allen Elementen löschen</source>
        <translation>Delete the current layer with all its items</translation>
    </message>
    <message>
        <source>Ebenen&amp;reihenfolge ändern...</source>
        <translation>Change layer &amp;order...</translation>
    </message>
    <message>
        <source>Reihenfolge der Ebenen ändern</source>
        <translation>Change the order of the layers</translation>
    </message>
    <message>
        <source>Auswahl auf andere Ebene &amp;verschieben...</source>
        <translation>&amp;Move selection to other layer...</translation>
    </message>
    <message>
        <source>Ausgewählte Elemente auf eine andere Ebene verschieben</source>
        <translation>Move the selected items to another layer</translation>
    </message>
    <message>
        <source>&amp;Eigenschaften von Ebene...</source>
        <translation>&amp;Properties of layer...</translation>
    </message>
    <message>
        <source>Eigenschaften der aktuellen Ebene bearbeiten</source>
        <translation>Edit the properties of the current layer</translation>
    </message>
    <message>
        <source>Neue Seite &amp;hinzufügen</source>
        <translation>&amp;Add new page</translation>
    </message>
    <message>
        <source>Neue Seite am Ende hinzufügen</source>
        <translation>Add a new page at the end</translation>
    </message>
    <message>
        <source>Neue Seite ei&amp;nfügen</source>
        <translation>&amp;Insert new page</translation>
    </message>
    <message>
        <source>Neue Seite vor der aktuellen Seite einfügen</source>
        <translation>Insert a new page before the current page</translation>
    </message>
    <message>
        <source>Seite &amp;löschen</source>
        <translation>&amp;Delete page</translation>
    </message>
    <message>
        <source>Aktuelle Seite löschen</source>
        <translation>Delete the current page</translation>
    </message>
    <message>
        <source>Seiten&amp;reihenfolge ändern...</source>
        <translation>Change page &amp;order...</translation>
    </message>
    <message>
        <source>Reihenfolge der Seiten ändern</source>
        <translation>Change the order of the pages</translation>
    </message>
    <message>
        <source>&amp;Eigenschaften von Seite...</source>
        <translation>&amp;Properties of page...</translation>
    </message>
    <message>
        <source>Eigenschaften der aktuellen Seite bearbeiten</source>
        <translation>Edit the properties of the current page</translation>
    </message>
    <message>
        <source>Papierformat der aktuellen Seite bearbeiten</source>
        <translation>Edit the paper of the current page</translation>
    </message>
    <message>
        <source>&amp;Eigenschaften von Kopfzeile...</source>
        <translation>&amp;Properties of header...</translation>
    </message>
    <message>
        <source>Kopfzeile der aktuellen Seite bearbeiten</source>
        <translation>Edit the header of the current page</translation>
    </message>
    <message>
        <source>&amp;Eigenschaften von Fußzeile...</source>
        <translation>&amp;Properties of footer...</translation>
    </message>
    <message>
        <source>Fußzeile der aktuellen Seite bearbeiten</source>
        <translation>Edit the footer of the current page</translation>
    </message>
    <message>
        <source>&amp;Eigenschaften von Seitenrahmen...</source>
        <translation>&amp;Properties of page frame...</translation>
    </message>
    <message>
        <source>Seitenrahmen der aktuellen Seite bearbeiten</source>
        <translation>Edit the frame of the current page</translation>
    </message>
    <message>
        <source>&amp;Optionen...</source>
        <translation>&amp;Options...</translation>
    </message>
    <message>
        <source>Optionen für %1 bearbeiten</source>
        <translation>Edit the options of %1</translation>
    </message>
    <message>
        <source>&amp;Hilfe</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>Hilfe für %1 anzeigen</source>
        <translation>Show the help for %1</translation>
    </message>
    <message>
        <source>Über &amp;%1...</source>
        <translation>&amp;About %1...</translation>
    </message>
    <message>
        <source>Informationen über Version, Lizenz und Copyright anzeigen</source>
        <translation>Show information about version, licence and copyright</translation>
    </message>
    <message>
        <source>Auf &amp;Updates prüfen...</source>
        <translation>Check for &amp;updates...</translation>
    </message>
    <message>
        <source>Nach neuen Versionen von %1 suchen...</source>
        <translation>Search for new versions of %1...</translation>
    </message>
    <message>
        <source>Zoomfaktor ver&amp;kleinern</source>
        <translation>Zoom &amp;out</translation>
    </message>
    <message>
        <source>Kleiner</source>
        <translation>Smaller</translation>
    </message>
    <message>
        <source>Zoomfaktor verkleinern</source>
        <translation>Zoom out</translation>
    </message>
    <message>
        <source>Zoomfaktor um eine Stufe verkleinern</source>
        <translation>Zoom out by one step</translation>
    </message>
    <message>
        <source>Zoomfaktor ver&amp;größern</source>
        <translation>Zoom &amp;in</translation>
    </message>
    <message>
        <source>Größer</source>
        <translation>Larger</translation>
    </message>
    <message>
        <source>Zoomfaktor vergrößern</source>
        <translation>Zoom in</translation>
    </message>
    <message>
        <source>Zoomfaktor um eine Stufe vergrößern</source>
        <translation>Zoom in by one step</translation>
    </message>
    <message>
        <source>Zoomfaktor einstellen</source>
        <translation>Set zoom factor</translation>
    </message>
    <message>
        <source>Zoomfaktor über Tastatur einstellen</source>
        <translation>Set zoom factor by keyboard</translation>
    </message>
    <message>
        <source>&amp;Originalgröße</source>
        <translation>&amp;Original size</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>Größe auf Trevanta Arbeitsblatt anzeigen</source>
        <translation>Show size on Trevanta worksheet</translation>
    </message>
    <message>
        <source>Originalgröße anzeigen</source>
        <translation>Show original size</translation>
    </message>
    <message>
        <source>Originalgröße anzeigen (Zoomfaktor = 100%).</source>
        <translation>Show original size (zoom factor = 100%).</translation>
    </message>
    <message>
        <source>Arbeitsblatt</source>
        <translation>Worksheet</translation>
    </message>
    <message>
        <source>Seite</source>
        <translation>Page</translation>
    </message>
    <message>
        <source>Ganzes Arbeitsblatt anzeigen</source>
        <translation>Show whole worksheet</translation>
    </message>
    <message>
        <source>Ganze Seite anzeigen</source>
        <translation>Show whole page</translation>
    </message>
    <message>
        <source>Zoomfaktor so einstellen, dass das ganze Arbeitsblatt angezeigt wird.</source>
        <translation>Set the zoom factor so that the whole worksheet is shown.</translation>
    </message>
    <message>
        <source>Zoomfaktor so einstellen, dass die ganze Seite angezeigt wird.</source>
        <translation>Set the zoom factor so that the whole page is shown.</translation>
    </message>
    <message>
        <source>Seiten&amp;breite</source>
        <translation>Page &amp;width</translation>
    </message>
    <message>
        <source>Breite</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>Seitenbreite anzeigen</source>
        <translation>Show page width</translation>
    </message>
    <message>
        <source>Zoomfaktor so einstellen, dass die ganze Seitenbreite angezeigt wird.</source>
        <translation>Set the zoom factor so that the whole page width is shown.</translation>
    </message>
    <message>
        <source>Ausgewählte &amp;Elemente</source>
        <translation>Selected &amp;items</translation>
    </message>
    <message>
        <source>Elemente</source>
        <translation>Items</translation>
    </message>
    <message>
        <source>Ausgewählte Elemente anzeigen</source>
        <translation>Show selected items</translation>
    </message>
    <message>
        <source>Zoomfaktor so einstellen, dass alle ausgewählten Elemente angezeigt werden.</source>
        <translation>Set the zoom factor so that all selected items are shown.</translation>
    </message>
    <message>
        <source>&amp;Alle Elemente</source>
        <translation>&amp;All items</translation>
    </message>
    <message>
        <source>Alles</source>
        <translation>All</translation>
    </message>
    <message>
        <source>Alle Elemente anzeigen</source>
        <translation>Show all items</translation>
    </message>
    <message>
        <source>Zoomfaktor so einstellen, dass alle Elemente angezeigt werden.</source>
        <translation>Set the zoom factor so that all items are shown.</translation>
    </message>
    <message>
        <source>&amp;Vorherigen Zoomfaktor</source>
        <translation>&amp;Previous zoom factor</translation>
    </message>
    <message>
        <source>Zurück</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>Den vorherigen Zoomfaktor einstellen</source>
        <translation>Set the previous zoom factor</translation>
    </message>
    <message>
        <source>Den vorherigen Zoomfaktor wieder einstellen</source>
        <translation>Set the previous zoom factor again</translation>
    </message>
    <message>
        <source>&amp;Nächster Zoomfaktor</source>
        <translation>&amp;Next zoom factor</translation>
    </message>
    <message>
        <source>Nächster</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>Den nächsten Zoomfaktor einstellen</source>
        <translation>Set the next zoom factor</translation>
    </message>
    <message>
        <source>Den nächsten Zoomfaktor wieder einstellen</source>
        <translation>Set the next zoom factor again</translation>
    </message>
    <message>
        <source>Ganzes &amp;Arbeitsblatt</source>
        <translation>Whole &amp;worksheet</translation>
    </message>
    <message>
        <source>Ganze &amp;Seite</source>
        <translation>Whole &amp;page</translation>
    </message>
    <message>
        <source>&amp;Eigenschaften von Element...</source>
        <translation>&amp;Properties of item...</translation>
    </message>
    <message>
        <source>Eigenschaften des ausgewählten Elements bearbeiten</source>
        <translation>Edit the properties of the selected item</translation>
    </message>
    <message>
        <source>&amp;Gruppe erzeugen</source>
        <translation>&amp;Create group</translation>
    </message>
    <message>
        <source>Gruppieren</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>Gruppe erzeugen</source>
        <translation>Create group</translation>
    </message>
    <message>
        <source>Ausgewählte Elemente zu einer Gruppe zusammenfassen</source>
        <translation>Combine the selected items into a group</translation>
    </message>
    <message>
        <source>Gruppen &amp;auflösen</source>
        <translation>&amp;Ungroup</translation>
    </message>
    <message>
        <source>Auflösen</source>
        <translation>Ungroup</translation>
    </message>
    <message>
        <source>Gruppen auflösen</source>
        <translation>Ungroup</translation>
    </message>
    <message>
        <source>Ausgewählte Gruppen in ihre Elemente auflösen</source>
        <translation>Break the selected groups up into their items</translation>
    </message>
    <message>
        <source>Gruppe &amp;öffnen</source>
        <translation>&amp;Open group</translation>
    </message>
    <message>
        <source>Öffnen</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Gruppe öffnen</source>
        <translation>Open group</translation>
    </message>
    <message>
        <source>Ausgewählte Gruppe öffnen, um ihre Elemente zu bearbeiten</source>
        <translation>Open the selected group to edit its items</translation>
    </message>
    <message>
        <source>Gruppe s&amp;chließen</source>
        <translation>C&amp;lose group</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Gruppe schließen</source>
        <translation>Close group</translation>
    </message>
    <message>
        <source>Geöffnete Gruppe schließen</source>
        <translation>Close the open group</translation>
    </message>
    <message>
        <source>Nach &amp;vorne setzen</source>
        <translation>Bring to &amp;front</translation>
    </message>
    <message>
        <source>Vorne</source>
        <translation>Front</translation>
    </message>
    <message>
        <source>Ganz nach vorne setzen</source>
        <translation>Bring to front</translation>
    </message>
    <message>
        <source>Ausgewählte Elemente in der Zeichenreihenfolge der jeweiligen Ebene ganz nach vorne setzen</source>
        <translation>Bring the selected items to the front of the drawing order of their layer</translation>
    </message>
    <message>
        <source>Nach &amp;hinten setzen</source>
        <translation>Send to &amp;back</translation>
    </message>
    <message>
        <source>Hinten</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>Ganz nach hinten setzen</source>
        <translation>Send to back</translation>
    </message>
    <message>
        <source>Ausgewählte Elemente in der Zeichenreihenfolge der jeweiligen Ebene ganz nach hinten setzen</source>
        <translation>Send the selected items to the back of the drawing order of their layer</translation>
    </message>
    <message>
        <source>Eins nach vorne setzen</source>
        <translation>Bring forward one</translation>
    </message>
    <message>
        <source>Anheben</source>
        <translation>Raise</translation>
    </message>
    <message>
        <source>Ausgewählte Elemente in der Zeichenreihenfolge der jeweiligen Ebene eins nach vorne setzen</source>
        <translation>Move the selected items one step forward in the drawing order of their layer</translation>
    </message>
    <message>
        <source>Eins nach hinten setzen</source>
        <translation>Send backward one</translation>
    </message>
    <message>
        <source>Absenken</source>
        <translation>Lower</translation>
    </message>
    <message>
        <source>Ausgewählte Elemente in der Zeichenreihenfolge der jeweiligen Ebene eins nach hinten setzen</source>
        <translation>Move the selected items one step backward in the drawing order of their layer</translation>
    </message>
    <message>
        <source>Reihen&amp;folge tauschen</source>
        <translation>Re&amp;verse order</translation>
    </message>
    <message>
        <source>Tauschen</source>
        <translation>Reverse</translation>
    </message>
    <message>
        <source>Zeichenreihenfolge tauschen</source>
        <translation>Reverse drawing order</translation>
    </message>
    <message>
        <source>Ausgewählte Elemente in der Zeichenreihenfolge der jeweiligen Ebene umkehren</source>
        <translation>Reverse the selected items in the drawing order of their layer</translation>
    </message>
    <message>
        <source>&amp;Links ausrichten</source>
        <translation>Align &amp;left</translation>
    </message>
    <message>
        <source>Links</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>Links ausrichten</source>
        <translation>Align left</translation>
    </message>
    <message>
        <source>Ausgewählte Elemente links ausrichten</source>
        <translation>Align the selected items left</translation>
    </message>
    <message>
        <source>&amp;Links von Hilfslinie</source>
        <translation>&amp;Left of guide line</translation>
    </message>
    <message>
        <source>Links von Hilfslinie ausrichten</source>
        <translation>Align left of guide line</translation>
    </message>
    <message>
        <source>Ausgewählte Elemente links von Hilfslinie ausrichten</source>
        <translation>Align the selected items left of the guide line</translation>
    </message>
    <message>
        <source>&amp;Zentriert ausrichten</source>
        <translation>&amp;Centre horizontally</translation>
    </message>
    <message>
        <source>Zentriert</source>
        <translation>Centre</translation>
    </message>
    <message>
        <source>Horizontal zentriert ausrichten</source>
        <translation>Centre horizontally</translation>
    </message>
    <message>
        <source>Ausgewählte Elemente horizontal zentriert ausrichten</source>
        <translation>Centre the selected items horizontally</translation>
    </message>
    <message>
        <source>&amp;Zentriert an Hilfslinie</source>
        <translation>&amp;Centre at guide line</translation>
    </message>
    <message>
        <source>Horizontal zentriert an Hilfslinie ausrichten</source>
        <translation>Centre horizontally at guide line</translation>
    </message>
    <message>
        <source>Ausgewählte Elemente horizontal zentriert an Hilfslinie ausrichten</source>
        <translation>Centre the selected items horizontally at the guide line</translation>
    </message>
    <message>
        <source>&amp;Rechts ausrichten</source>
        <translation>Align &amp;right</translation>
    </message>
    <message>
        <source>Rechts</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>Rechts ausrichten</source>
        <translation>Align right</translation>
    </message>
    <message>
        <source>Ausgewählte Elemente rechts ausrichten</source>
        <translation>Align the selected items right</translation>
    </message>
    <message>
        <source>&amp;Rechts von Hilfslinie </source>
        <translation>&amp;Right of guide line </translation>
    </message>
    <message>
        <source>Rechts von Hilfslinie ausrichten</source>
        <translation>Align right of guide line</translation>
    </message>
    <message>
        <source>Ausgewählte Elemente rechts von Hilfslinie ausrichten</source>
        <translation>Align the selected items right of the guide line</translation>
    </message>
    <message>
        <source>&amp;Oben ausrichten</source>
        <translation>Align &amp;top</translation>
    </message>
    <message>
        <source>Oben</source>
        <translation>Top</translation>
    </message>
    <message>
        <source>Oben ausrichten</source>
        <translation>Align top</translation>
    </message>
    <message>
        <source>Ausgewählte Elemente oben ausrichten</source>
        <translation>Align the selected items at the top</translation>
    </message>
    <message>
        <source>&amp;Oben an Hilfsline</source>
        <translation>&amp;Top at guide line</translation>
    </message>
    <message>
        <source>Oben an Hilfsline ausrichten</source>
        <translation>Align top at guide line</translation>
    </message>
    <message>
        <source>Ausgewählte Elemente oben an Hilfslinie ausrichten</source>
        <translation>Align the selected items at the top at the guide line</translation>
    </message>
    <message>
        <source>&amp;Mittig ausrichten</source>
        <translation>Centre &amp;vertically</translation>
    </message>
    <message>
        <source>Mitte</source>
        <translation>Middle</translation>
    </message>
    <message>
        <source>Mittig ausrichten</source>
        <translation>Centre vertically</translation>
    </message>
    <message>
        <source>Ausgewählte Elemente vertikal mittig ausrichten</source>
        <translation>Centre the selected items vertically</translation>
    </message>
    <message>
        <source>&amp;Mittig an Hilfslinie</source>
        <translation>&amp;Middle at guide line</translation>
    </message>
    <message>
        <source>Mittig an Hilfslinie ausrichten</source>
        <translation>Centre vertically at guide line</translation>
    </message>
    <message>
        <source>Ausgewählte Elemente vertikal mittig an Hilfslinie ausrichten</source>
        <translation>Centre the selected items vertically at the guide line</translation>
    </message>
    <message>
        <source>&amp;Unten ausrichten</source>
        <translation>Align &amp;bottom</translation>
    </message>
    <message>
        <source>Unten</source>
        <translation>Bottom</translation>
    </message>
    <message>
        <source>Unten ausrichten</source>
        <translation>Align bottom</translation>
    </message>
    <message>
        <source>Ausgewählte Elemente unten ausrichten</source>
        <translation>Align the selected items at the bottom</translation>
    </message>
    <message>
        <source>&amp;Unten an Hilfslinie</source>
        <translation>&amp;Bottom at guide line</translation>
    </message>
    <message>
        <source>Unten an Hilfslinie ausrichten</source>
        <translation>Align bottom at guide line</translation>
    </message>
    <message>
        <source>Ausgewählte Elemente unten an Hilfslinie ausrichten</source>
        <translation>Align the selected items at the bottom at the guide line</translation>
    </message>
    <message>
        <source>&amp;Elemente bearbeiten</source>
        <translation>Edit &amp;items</translation>
    </message>
    <message>
        <source>&amp;Knoten bearbeiten</source>
        <translation>Edit &amp;nodes</translation>
    </message>
    <message>
        <source>Mit gedrückter &lt;b&gt;linker Maustaste&lt;/b&gt; Knoten verschieben. Mit gleichzeitig gedrückter &lt;b&gt;Shift-Taste&lt;/b&gt; Seitenverhältnis bei Rechtecken, Ellipsen ändern.</source>
        <translation>Hold down the &lt;b&gt;left mouse button&lt;/b&gt; to move nodes. Hold down the &lt;b&gt;Shift key&lt;/b&gt; as well to change the aspect ratio of rectangles and ellipses.</translation>
    </message>
    <message>
        <source>&amp;Text bearbeiten</source>
        <translation>Edit &amp;text</translation>
    </message>
    <message>
        <source>Mit &lt;b&gt;Links-Klick&lt;/b&gt; bestehenden Text bearbeiten. </source>
        <translation>&lt;b&gt;Left click&lt;/b&gt; to edit existing text. </translation>
    </message>
    <message>
        <source>&amp;Linie zeichnen</source>
        <translation>Draw &amp;line</translation>
    </message>
    <message>
        <source>Mit &lt;b&gt;Links-Klick&lt;/b&gt; neues Liniensegment zeichnen und aktuelles Liniensegment abschließen, mit &lt;b&gt;Rechts-Klick&lt;/b&gt; Linie fertigstellen, mit &lt;b&gt;Doppelklick&lt;/b&gt; Fläche erzeugen. </source>
        <translation>&lt;b&gt;Left click&lt;/b&gt; to draw a new line segment and finish the current one, &lt;b&gt;right click&lt;/b&gt; to finish the line, &lt;b&gt;double click&lt;/b&gt; to make an area. </translation>
    </message>
    <message>
        <source>K&amp;urve zeichnen</source>
        <translation>Draw c&amp;urve</translation>
    </message>
    <message>
        <source>Mit &lt;b&gt;Links-Klick&lt;/b&gt; neues Kurvensegment zeichnen und aktuelles Kurvensegment abschließen, mit &lt;b&gt;Rechts-Klick&lt;/b&gt; Kurve fertigstellen, mit &lt;b&gt;Doppelklick&lt;/b&gt; Fläche erzeugen. </source>
        <translation>&lt;b&gt;Left click&lt;/b&gt; to draw a new curve segment and finish the current one, &lt;b&gt;right click&lt;/b&gt; to finish the curve, &lt;b&gt;double click&lt;/b&gt; to make an area. </translation>
    </message>
    <message>
        <source>&amp;Freihandlinie zeichnen</source>
        <translation>Draw &amp;freehand line</translation>
    </message>
    <message>
        <source>Mit gedrückter &lt;b&gt;linker Maustaste&lt;/b&gt; Freihandlinie zeichnen. </source>
        <translation>Hold down the &lt;b&gt;left mouse button&lt;/b&gt; to draw a freehand line. </translation>
    </message>
    <message>
        <source>Quadrat/&amp;Rechteck zeichnen</source>
        <translation>Draw square/&amp;rectangle</translation>
    </message>
    <message>
        <source>Mit gedrückter &lt;b&gt;linker Maustaste&lt;/b&gt; Quadrat zeichnen, mit gleichzeitig gedrückter &lt;b&gt;Shift-Taste&lt;/b&gt; Rechteck zeichnen. </source>
        <translation>Hold down the &lt;b&gt;left mouse button&lt;/b&gt; to draw a square, hold down the &lt;b&gt;Shift key&lt;/b&gt; as well to draw a rectangle. </translation>
    </message>
    <message>
        <source>Kreis/Ellip&amp;se zeichnen</source>
        <translation>Draw circle/elli&amp;pse</translation>
    </message>
    <message>
        <source>Mit gedrückter &lt;b&gt;linker Maustaste&lt;/b&gt; Kreis zeichnen, mit gleichzeitig gedrückter &lt;b&gt;Shift-Taste&lt;/b&gt; Ellipse zeichnen. </source>
        <translation>Hold down the &lt;b&gt;left mouse button&lt;/b&gt; to draw a circle, hold down the &lt;b&gt;Shift key&lt;/b&gt; as well to draw an ellipse. </translation>
    </message>
    <message>
        <source>Te&amp;xt schreiben</source>
        <translation>Write te&amp;xt</translation>
    </message>
    <message>
        <source>Mit &lt;b&gt;Links-Klick&lt;/b&gt; neuen Text schreiben. </source>
        <translation>&lt;b&gt;Left click&lt;/b&gt; to write new text. </translation>
    </message>
    <message>
        <source>Bild ein&amp;fügen...</source>
        <translation>Insert &amp;picture...</translation>
    </message>
    <message>
        <source>Bild aus Datei einfügen</source>
        <translation>Insert picture from file</translation>
    </message>
    <message>
        <source>Maus &amp;Zoom</source>
        <translation>Mouse &amp;zoom</translation>
    </message>
    <message>
        <source>Mit Maus neuen Zoombereich einstellen.
Rechtsklick: Vorheriger Zoombereich.</source>
        <translation>Set a new zoom area with the mouse.
Right click: previous zoom area.</translation>
    </message>
    <message>
        <source>Mit gedrückter &lt;b&gt;linker Maustaste&lt;/b&gt; Bereich zoomen. Mit &lt;b&gt;Rechtsklick&lt;/b&gt; vorherigen Zoomfaktor einstellen. Mit &lt;b&gt;Linksklick&lt;/b&gt; Zoomfaktor vergrößern. Mit gleichzeitig gedrückter &lt;b&gt;Shift-Taste&lt;/b&gt; Zoomfaktor verkleinern.</source>
        <translation>Hold down the &lt;b&gt;left mouse button&lt;/b&gt; to zoom an area. &lt;b&gt;Right click&lt;/b&gt; to set the previous zoom factor. &lt;b&gt;Left click&lt;/b&gt; to zoom in. Hold down the &lt;b&gt;Shift key&lt;/b&gt; as well to zoom out.</translation>
    </message>
    <message>
        <source>&amp;Attribute zuweisen/auslesen</source>
        <translation>&amp;Assign/pick up attributes</translation>
    </message>
    <message>
        <source>In &apos;Stil&apos; - Werkzeugleiste ausgewähltes Attribut (Linienstil, Flächenstil oder Schriftart) einem Element mit &lt;b&gt;linker Maustaste&lt;/b&gt; zuweisen. Mit gleichzeitig gedrückter &lt;b&gt;Shift-Taste&lt;/b&gt; Attribut auslesen.</source>
        <translation>Assign the attribute chosen in the &apos;Style&apos; tool bar (line style, fill style or font) to an item with the &lt;b&gt;left mouse button&lt;/b&gt;. Hold down the &lt;b&gt;Shift key&lt;/b&gt; as well to pick up the attribute.</translation>
    </message>
    <message>
        <source>&amp;Neu...</source>
        <translation>&amp;New...</translation>
    </message>
    <message>
        <source>Neue Hilfslinie</source>
        <translation>New guide line</translation>
    </message>
    <message>
        <source>Hilfslinie löschen</source>
        <translation>Delete guide line</translation>
    </message>
    <message>
        <source>Alle &amp;löschen</source>
        <translation>Delete &amp;all</translation>
    </message>
    <message>
        <source>Alle Hilfslinien löschen</source>
        <translation>Delete all guide lines</translation>
    </message>
    <message>
        <source>&amp;Eigenschaften...</source>
        <translation>&amp;Properties...</translation>
    </message>
    <message>
        <source>Eigenschaften von Hilfslinie</source>
        <translation>Properties of guide line</translation>
    </message>
    <message>
        <source>&amp;Anzeigen</source>
        <translation>&amp;Show</translation>
    </message>
    <message>
        <source>Hilfslinien anzeigen/verbergen.
Rechtsklick: Hilfslinien bearbeiten.</source>
        <translation>Show/hide guide lines.
Right click: edit guide lines.</translation>
    </message>
    <message>
        <source>Hilfslinien der aktuellen Seite anzeigen oder verbergen</source>
        <translation>Show or hide the guide lines of the current page</translation>
    </message>
    <message>
        <source>Seite auswählen</source>
        <translation>Select page</translation>
    </message>
    <message>
        <source>Ebenenauswahl</source>
        <translation>Layer selection</translation>
    </message>
    <message>
        <source>Ebene gesperrt</source>
        <translation>Layer locked</translation>
    </message>
    <message>
        <source>Ebene nicht gesperrt</source>
        <translation>Layer not locked</translation>
    </message>
    <message>
        <source>Ebene sichtbar</source>
        <translation>Layer visible</translation>
    </message>
    <message>
        <source>Ebene unsichtbar</source>
        <translation>Layer invisible</translation>
    </message>
    <message>
        <source>Ebene druckbar</source>
        <translation>Layer printable</translation>
    </message>
    <message>
        <source>Ebene nicht druckbar</source>
        <translation>Layer not printable</translation>
    </message>
    <message>
        <source>&apos;%1&apos; ist als aktive Seite ausgewählt.</source>
        <translation>&apos;%1&apos; is selected as the active page.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; ist als aktive Ebene ausgewählt.</source>
        <translation>&apos;%1&apos; is selected as the active layer.</translation>
    </message>
    <message>
        <source>Seite &apos;%1&apos; auswählen</source>
        <translation>Select page &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Ebene &apos;%1&apos; auswählen</source>
        <translation>Select layer &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Anzahl Elemente: %1</source>
        <translation>Number of items: %1</translation>
    </message>
    <message>
        <source>Letzte Aktion rückgängig machen</source>
        <translation>Undo the last action</translation>
    </message>
    <message>
        <source>Letzte Aktion wiederherstellen</source>
        <translation>Redo the last action</translation>
    </message>
    <message>
        <source>Die Zwischenablage enthält keinen Text!</source>
        <translation>The clipboard holds no text!</translation>
    </message>
    <message>
        <source>Die Zwischenablage ist leer!</source>
        <translation>The clipboard is empty!</translation>
    </message>
    <message>
        <source>Die Zeichnung ist nicht editierbar!</source>
        <translation>The drawing cannot be edited!</translation>
    </message>
    <message>
        <source>%1 aktualisieren</source>
        <translation>Update %1</translation>
    </message>
    <message>
        <source>%1 kann beim Starten automatisch nach Updates suchen. Wenn Sie dies nicht erlauben, ist es trotzdem jederzeit möglich über das Menü Hilfe -&gt; Auf Updates prüfen... manuell die Suche zu starten.

Möchten Sie die automatische Suche aktivieren?</source>
        <translation>%1 can search for updates automatically when it starts. If you do not allow this, you can still start the search by hand at any time through the menu Help -&gt; Check for updates...

Do you want to switch the automatic search on?</translation>
    </message>
    <message>
        <source>&lt;p&gt;Es ist eine neue Version von %1 verfügbar:&lt;/p&gt;Installierte Version: &lt;b&gt;%2&lt;/b&gt;&lt;br /&gt;Verfügbare Version: &lt;b&gt;%3&lt;/b&gt;&lt;p&gt;Möchten Sie die neue Version jetzt herunterladen?&lt;/p&gt;</source>
        <translation>&lt;p&gt;A new version of %1 is available:&lt;/p&gt;Installed version: &lt;b&gt;%2&lt;/b&gt;&lt;br /&gt;Available version: &lt;b&gt;%3&lt;/b&gt;&lt;p&gt;Do you want to download the new version now?&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Qt Assistant konnte von&lt;br /&gt;&lt;b&gt;%1&lt;/b&gt;&lt;br /&gt;nicht gestartet werden!&lt;/p&gt;</source>
        <translation>&lt;p&gt;Qt Assistant could not be started by&lt;br /&gt;&lt;b&gt;%1&lt;/b&gt;!&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Anzahl Seiten: %1&lt;br/&gt;&lt;br/&gt;</source>
        <translation>Number of pages: %1&lt;br/&gt;&lt;br/&gt;</translation>
    </message>
    <message>
        <source>Auf Aktualisierung prüfen?</source>
        <translation>Check for updates?</translation>
    </message>
    <message>
        <source>Die Zeichnung kann nicht ausgedruckt werden, weil sie geschützt ist!</source>
        <translation>The drawing cannot be printed because it is protected!</translation>
    </message>
    <message>
        <source>Dokument</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>Es wird bereits nach einem Update gesucht. 
Bitte warten sie bis diese Suche beendet wurde.
</source>
        <translation>An update search is already running. 
Please wait until it has finished.
</translation>
    </message>
    <message>
        <source>Gesamtanzahl Bilder</source>
        <translation>Total number of pictures</translation>
    </message>
    <message>
        <source>Gesamtanzahl Ebenen</source>
        <translation>Total number of layers</translation>
    </message>
    <message>
        <source>Gesamtanzahl Elemente</source>
        <translation>Total number of elements</translation>
    </message>
    <message>
        <source>Gesamtanzahl Ellipsen</source>
        <translation>Total number of ellipses</translation>
    </message>
    <message>
        <source>Gesamtanzahl Gruppen</source>
        <translation>Total number of groups</translation>
    </message>
    <message>
        <source>Gesamtanzahl Polylinien</source>
        <translation>Total number of polylines</translation>
    </message>
    <message>
        <source>Gesamtanzahl Rechtecke</source>
        <translation>Total number of rectangles</translation>
    </message>
    <message>
        <source>Gesamtanzahl Texte</source>
        <translation>Total number of texts</translation>
    </message>
    <message>
        <source>Seite %1: </source>
        <translation>Page %1: </translation>
    </message>
    <message>
        <source>%1° links</source>
        <translation>%1° left</translation>
    </message>
    <message>
        <source>%1° links drehen</source>
        <translation>Rotate %1° left</translation>
    </message>
    <message>
        <source>%1° rechts</source>
        <translation>%1° right</translation>
    </message>
    <message>
        <source>%1° rechts drehen</source>
        <translation>Rotate %1° right</translation>
    </message>
    <message>
        <source>&amp;Anordnen</source>
        <translation>&amp;Arrange</translation>
    </message>
    <message>
        <source>&amp;Ansicht</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>&amp;Bearbeiten</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>&amp;Datei</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Desktops</source>
        <translation>&amp;Desktops</translation>
    </message>
    <message>
        <source>&amp;Drehen</source>
        <translation>&amp;Rotate</translation>
    </message>
    <message>
        <source>&amp;Ebene</source>
        <translation>&amp;Layer</translation>
    </message>
    <message>
        <source>&amp;Einheit</source>
        <translation>&amp;Unit</translation>
    </message>
    <message>
        <source>&amp;Gruppe</source>
        <translation>&amp;Group</translation>
    </message>
    <message>
        <source>&amp;Hilfslinien</source>
        <translation>&amp;Guide lines</translation>
    </message>
    <message>
        <source>&amp;Seite</source>
        <translation>&amp;Page</translation>
    </message>
    <message>
        <source>&amp;Spiegeln</source>
        <translation>&amp;Mirror</translation>
    </message>
    <message>
        <source>&amp;Werkzeuge</source>
        <translation>&amp;Tools</translation>
    </message>
    <message>
        <source>&amp;Werkzeugleisten</source>
        <translation>&amp;Toolbars</translation>
    </message>
    <message>
        <source>&amp;Zoom</source>
        <translation>&amp;Zoom</translation>
    </message>
    <message>
        <source>A&amp;usrichten</source>
        <translation>A&amp;lign</translation>
    </message>
    <message>
        <source>Aktive Ebene auswählen</source>
        <translation>Select the active layer</translation>
    </message>
    <message>
        <source>Ausgewählte Elemente anordnen</source>
        <translation>Arrange the selected items</translation>
    </message>
    <message>
        <source>Ausgewählte Elemente ausrichten</source>
        <translation>Align the selected items</translation>
    </message>
    <message>
        <source>Ausgewählte Elemente drehen</source>
        <translation>Rotate the selected items</translation>
    </message>
    <message>
        <source>Ausgewählte Elemente gruppieren</source>
        <translation>Group the selected items</translation>
    </message>
    <message>
        <source>Ausgewählte Elemente gruppieren, anordnen, ausrichten, ...</source>
        <translation>Group, arrange, align the selected items, ...</translation>
    </message>
    <message>
        <source>Ausgewählte Elemente löschen</source>
        <translation>Delete the selected items</translation>
    </message>
    <message>
        <source>Ausgewählte Elemente spiegeln</source>
        <translation>Mirror the selected items</translation>
    </message>
    <message>
        <source>Ausgewählten Text löschen</source>
        <translation>Delete the selected text</translation>
    </message>
    <message>
        <source>Auswahl eines Zeichenwerkzeuges</source>
        <translation>Choose a drawing tool</translation>
    </message>
    <message>
        <source>Auswahl von voreingestellen Konfigurationen für Bedienoberflächen</source>
        <translation>Choose a preset configuration of the user interface</translation>
    </message>
    <message>
        <source>Die Zeichnung kann nicht angezeigt werden, weil sie geschützt ist!</source>
        <translation>The drawing cannot be shown because it is protected!</translation>
    </message>
    <message>
        <source>Die Zeichnung kann nicht bearbeitet werden, weil sie schreibgeschützt ist!</source>
        <translation>The drawing cannot be edited because it is write-protected!</translation>
    </message>
    <message>
        <source>Die Zeichnung kann nicht bearbeitet werden, weil sie geschützt ist!</source>
        <translation>The drawing cannot be edited because it is protected!</translation>
    </message>
    <message>
        <source>E&amp;xtras</source>
        <translation>E&amp;xtras</translation>
    </message>
    <message>
        <source>Eine der zuletzt geöffneten %1 Dateien erneut öffnen</source>
        <translation>Open one of the recently opened %1 files again</translation>
    </message>
    <message>
        <source>Einheit für aktuelle Seite einrichten</source>
        <translation>Set the unit of the current page</translation>
    </message>
    <message>
        <source>Einstellung des Zoomfaktors</source>
        <translation>Set the zoom factor</translation>
    </message>
    <message>
        <source>Ele&amp;ment</source>
        <translation>Ite&amp;m</translation>
    </message>
    <message>
        <source>Elemente verschieben, skalieren</source>
        <translation>Move, scale items</translation>
    </message>
    <message>
        <source>Elemente verschieben, skalieren, rotieren</source>
        <translation>Move, scale, rotate items</translation>
    </message>
    <message>
        <source>Elemente verschieben, skalieren, rotieren, scheren</source>
        <translation>Move, scale, rotate, shear items</translation>
    </message>
    <message>
        <source>Elemente verschieben, skalieren, scheren</source>
        <translation>Move, scale, shear items</translation>
    </message>
    <message>
        <source>G&amp;röße ändern</source>
        <translation>&amp;Resize</translation>
    </message>
    <message>
        <source>Größe der ausgewählten Elemente ändern</source>
        <translation>Change the size of the selected items</translation>
    </message>
    <message>
        <source>Hilfe anzeigen, nach Updates suchen, ...</source>
        <translation>Show help, check for updates, ...</translation>
    </message>
    <message>
        <source>Hilfslinien erzeugen, löschen, ...</source>
        <translation>Create, delete guide lines, ...</translation>
    </message>
    <message>
        <source>Konfiguration der Bedienoberfläche</source>
        <translation>Configure the user interface</translation>
    </message>
    <message>
        <source>Konfiguration der Werkzeugleisten</source>
        <translation>Configure the toolbars</translation>
    </message>
    <message>
        <source>Kopieren, Ausschneiden, Einfügen, ...</source>
        <translation>Copy, cut, paste, ...</translation>
    </message>
    <message>
        <source>Millimeter (%1)</source>
        <translation>Millimetres (%1)</translation>
    </message>
    <message>
        <source>Mit gedrückter &lt;b&gt;linker Maustaste&lt;/b&gt; Elemente verschieben, skalieren, rotieren, scheren. Mit gleichzeitig gedrückter &lt;b&gt;Shift-Taste&lt;/b&gt; Seitenverhältnis beim Skalieren ändern. </source>
        <translation>Hold the &lt;b&gt;left mouse button&lt;/b&gt; to move, scale, rotate, shear items. Hold the &lt;b&gt;Shift key&lt;/b&gt; as well to change the aspect ratio while scaling. </translation>
    </message>
    <message>
        <source>Mit gedrückter &lt;b&gt;linker Maustaste&lt;/b&gt; Elemente verschieben, skalieren, rotieren. Mit gleichzeitig gedrückter &lt;b&gt;Shift-Taste&lt;/b&gt; Seitenverhältnis beim Skalieren ändern. </source>
        <translation>Hold the &lt;b&gt;left mouse button&lt;/b&gt; to move, scale, rotate items. Hold the &lt;b&gt;Shift key&lt;/b&gt; as well to change the aspect ratio while scaling. </translation>
    </message>
    <message>
        <source>Mit gedrückter &lt;b&gt;linker Maustaste&lt;/b&gt; Elemente verschieben, skalieren, scheren. Mit gleichzeitig gedrückter &lt;b&gt;Shift-Taste&lt;/b&gt; Seitenverhältnis beim Skalieren ändern. </source>
        <translation>Hold the &lt;b&gt;left mouse button&lt;/b&gt; to move, scale, shear items. Hold the &lt;b&gt;Shift key&lt;/b&gt; as well to change the aspect ratio while scaling. </translation>
    </message>
    <message>
        <source>Mit gedrückter &lt;b&gt;linker Maustaste&lt;/b&gt; Elemente verschieben, skalieren. Mit gleichzeitig gedrückter &lt;b&gt;Shift-Taste&lt;/b&gt; Seitenverhältnis beim Skalieren ändern. </source>
        <translation>Hold the &lt;b&gt;left mouse button&lt;/b&gt; to move, scale items. Hold the &lt;b&gt;Shift key&lt;/b&gt; as well to change the aspect ratio while scaling. </translation>
    </message>
    <message>
        <source>Neu aus &amp;Vorlage</source>
        <translation>New from &amp;template</translation>
    </message>
    <message>
        <source>Neu, speichern, öffnen, drucken, ... von %1 Dateien</source>
        <translation>New, save, open, print, ... %1 files</translation>
    </message>
    <message>
        <source>Neue %1 Datei aus Vorlage erzeugen</source>
        <translation>Create a new %1 file from a template</translation>
    </message>
    <message>
        <source>Neue Ebene erzeugen, aktuelle Ebene löschen oder bearbeiten</source>
        <translation>Create a new layer, delete or edit the current layer</translation>
    </message>
    <message>
        <source>Neue Seite erzeugen, aktuelle Seite löschen oder bearbeiten</source>
        <translation>Create a new page, delete or edit the current page</translation>
    </message>
    <message>
        <source>Optionen für %1 konfigurieren</source>
        <translation>Configure the options of %1</translation>
    </message>
    <message>
        <source>Pixel (%1)</source>
        <translation>Pixels (%1)</translation>
    </message>
    <message>
        <source>Um %1° nach links drehen</source>
        <translation>Rotate %1° to the left</translation>
    </message>
    <message>
        <source>Um %1° nach rechts drehen</source>
        <translation>Rotate %1° to the right</translation>
    </message>
    <message>
        <source>Um Faktor %1 vergrößern</source>
        <translation>Enlarge by factor %1</translation>
    </message>
    <message>
        <source>Um Faktor %1 verkleinern</source>
        <translation>Reduce by factor %1</translation>
    </message>
    <message>
        <source>Zentimeter (%1)</source>
        <translation>Centimetres (%1)</translation>
    </message>
    <message>
        <source>Zoll (%1)</source>
        <translation>Inches (%1)</translation>
    </message>
    <message>
        <source>Eigenschaften von Ebene</source>
        <translation>Layer properties</translation>
    </message>
    <message>
        <source>Maximal %1 Ebenen!</source>
        <translation>At most %1 layers!</translation>
    </message>
    <message>
        <source>Neue Ebene einfügen</source>
        <translation>Insert new layer</translation>
    </message>
    <message>
        <source>Neue Ebene hinzufügen</source>
        <translation>Add new layer</translation>
    </message>
    <message>
        <source>Ebene &lt;b&gt;&apos;%1&apos;&lt;/b&gt; mit allen Elementen löschen?</source>
        <translation>Delete layer &lt;b&gt;&apos;%1&apos;&lt;/b&gt; with all its items?</translation>
    </message>
    <message>
        <source>Eigenschaften von Seite</source>
        <translation>Page properties</translation>
    </message>
    <message>
        <source>Maximal %1 Seiten!</source>
        <translation>At most %1 pages!</translation>
    </message>
    <message>
        <source>Neue Seite einfügen</source>
        <translation>Insert new page</translation>
    </message>
    <message>
        <source>Neue Seite hinzufügen</source>
        <translation>Add new page</translation>
    </message>
    <message>
        <source>Seite &lt;b&gt;&apos;%1&apos;&lt;/b&gt; mit allen Elementen löschen?</source>
        <translation>Delete page &lt;b&gt;&apos;%1&apos;&lt;/b&gt; with all its items?</translation>
    </message>
    <message>
        <source>Standard Desktop setzen?</source>
        <translation>Set the standard desktop?</translation>
    </message>
    <message>
        <source>Minimal Desktop setzen?</source>
        <translation>Set the minimal desktop?</translation>
    </message>
    <message>
        <source>Maximal Desktop setzen?</source>
        <translation>Set the maximal desktop?</translation>
    </message>
    <message>
        <source>Benutzer Desktop setzen?</source>
        <translation>Set the user desktop?</translation>
    </message>
    <message>
        <source>Aktuellen Desktop als Benutzer Desktop speichern?</source>
        <translation>Save the current desktop as the user desktop?</translation>
    </message>
    <message>
        <source>&lt;p&gt;Alle Hilfslinien löschen?&lt;/p&gt;</source>
        <translation>&lt;p&gt;Delete all guide lines?&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Zoomfaktor auf %1 einstellen</source>
        <translation>Set the zoom factor to %1</translation>
    </message>
    <message>
        <source>Ausgewählte Elemente an Hilfslinie ausrichten</source>
        <translation>Align the selected items to the guide line</translation>
    </message>
</context>
<context>
    <name>PvOptionsDialog</name>
    <message>
        <source>Optionen</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Allgemein</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Verzeichnisse</source>
        <translation>Folders</translation>
    </message>
    <message>
        <source>Speichern</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Benutzer</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Sprache</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Standard Dateidialog verwenden</source>
        <translation>Use the standard file dialog</translation>
    </message>
    <message>
        <source>Nach dem Starten von Plenvo letzte bearbeitete Datei öffnen</source>
        <translation>Open the last edited file after Plenvo starts</translation>
    </message>
    <message>
        <source>Nachfrage zum Löschen der Zwischenablage beim Beenden anzeigen</source>
        <translation>Ask whether to clear the clipboard on exit</translation>
    </message>
    <message>
        <source>Fokusverlust führt zur Übernahme der Werte</source>
        <translation>Apply values when a field loses the focus</translation>
    </message>
    <message>
        <source>Beim Starten automatisch nach Aktualisierungen suchen</source>
        <translation>Check for updates automatically at start-up</translation>
    </message>
    <message>
        <source>Alle </source>
        <translation>Every </translation>
    </message>
    <message>
        <source>Tage</source>
        <translation>days</translation>
    </message>
    <message>
        <source>Arbeitsverzeichnis:</source>
        <translation>Workspace folder:</translation>
    </message>
    <message>
        <source>Bibliotheksverzeichnis:</source>
        <translation>Library folder:</translation>
    </message>
    <message>
        <source>Vorlagenverzeichnis:</source>
        <translation>Templates folder:</translation>
    </message>
    <message>
        <source>Demoverzeichnis:</source>
        <translation>Demo folder:</translation>
    </message>
    <message>
        <source>Sicherungskopie der aktuellen Plenvo Datei erzeugen</source>
        <translation>Make backup copies of the current Plenvo file</translation>
    </message>
    <message>
        <source>Sichern alle </source>
        <translation>Save every </translation>
    </message>
    <message>
        <source>Minuten</source>
        <translation>minutes</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Initialen:</source>
        <translation>Initials:</translation>
    </message>
    <message>
        <source>Adresse:</source>
        <translation>Address:</translation>
    </message>
    <message>
        <source>E-Mail:</source>
        <translation>E-mail:</translation>
    </message>
    <message>
        <source>Firma:</source>
        <translation>Company:</translation>
    </message>
    <message>
        <source>Betriebssystem Sprache</source>
        <translation>Operating system language</translation>
    </message>
    <message>
        <source>Englisch</source>
        <translation>English</translation>
    </message>
    <message>
        <source>Deutsch</source>
        <translation>German</translation>
    </message>
    <message>
        <source>Letzte Suche nach Updates: %1</source>
        <translation>Last check for updates: %1</translation>
    </message>
    <message>
        <source>Nie</source>
        <translation>Never</translation>
    </message>
    <message>
        <source>Neustart erforderlich</source>
        <translation>Restart required</translation>
    </message>
    <message>
        <source>Die Änderung der Sprache wird nach einem Neustart von %1 wirksam! Wollen Sie %1 jetzt neustarten?</source>
        <translation>The language change takes effect once %1 restarts! Do you want to restart %1 now?</translation>
    </message>
    <message>
        <source>Verzeichnis existiert nicht</source>
        <translation>Folder does not exist</translation>
    </message>
</context>
<context>
    <name>PvOriginComboBox</name>
    <message>
        <source>Ursprung frei wählbar</source>
        <translation>Free origin</translation>
    </message>
    <message>
        <source>Oben links</source>
        <translation>Top left</translation>
    </message>
    <message>
        <source>Oben rechts</source>
        <translation>Top right</translation>
    </message>
    <message>
        <source>Unten rechts</source>
        <translation>Bottom right</translation>
    </message>
    <message>
        <source>Unten links</source>
        <translation>Bottom left</translation>
    </message>
    <message>
        <source>Oben Mitte</source>
        <translation>Top centre</translation>
    </message>
    <message>
        <source>Rechts Mitte</source>
        <translation>Right centre</translation>
    </message>
    <message>
        <source>Unten Mitte</source>
        <translation>Bottom centre</translation>
    </message>
    <message>
        <source>Links Mitte</source>
        <translation>Left centre</translation>
    </message>
    <message>
        <source>Zentrum</source>
        <translation>Centre</translation>
    </message>
</context>
<context>
    <name>PvPage</name>
    <message>
        <source>Seite</source>
        <translation>Page</translation>
    </message>
    <message>
        <source>Anzahl Ebenen</source>
        <translation>Number of layers</translation>
    </message>
    <message>
        <source>Anzahl Gruppen</source>
        <translation>Number of groups</translation>
    </message>
    <message>
        <source>Anzahl Polylinien</source>
        <translation>Number of polylines</translation>
    </message>
    <message>
        <source>Anzahl Rechtecke</source>
        <translation>Number of rectangles</translation>
    </message>
    <message>
        <source>Anzahl Ellipsen</source>
        <translation>Number of ellipses</translation>
    </message>
    <message>
        <source>Anzahl Texte</source>
        <translation>Number of texts</translation>
    </message>
    <message>
        <source>Anzahl Bilder</source>
        <translation>Number of pictures</translation>
    </message>
    <message>
        <source>Anzahl Elemente</source>
        <translation>Number of items</translation>
    </message>
    <message>
        <source>Die Gruppen sind zu tief verschachtelt.</source>
        <translation>The groups are nested too deeply.</translation>
    </message>
    <message>
        <source>Seite anfügen</source>
        <translation>Append page</translation>
    </message>
    <message>
        <source>Seite einfügen</source>
        <translation>Insert page</translation>
    </message>
    <message>
        <source>%1 löschen</source>
        <translation>Delete %1</translation>
    </message>
    <message>
        <source>Hilfsline löschen</source>
        <translation>Delete guide line</translation>
    </message>
    <message>
        <source>Seite löschen</source>
        <translation>Delete page</translation>
    </message>
    <message>
        <source>Einheit ändern</source>
        <translation>Change unit</translation>
    </message>
    <message>
        <source>Gitter ändern</source>
        <translation>Change grid</translation>
    </message>
    <message>
        <source>Einrasten ändern</source>
        <translation>Change snapping</translation>
    </message>
</context>
<context>
    <name>PvPagePropertiesCommand</name>
    <message>
        <source>Seiteneigenschaften ändern</source>
        <translation>Change page properties</translation>
    </message>
    <message>
        <source>Fußzeile ändern</source>
        <translation>Change footer</translation>
    </message>
    <message>
        <source>Kopfzeile ändern</source>
        <translation>Change header</translation>
    </message>
    <message>
        <source>Kopf/Fußzeile ändern</source>
        <translation>Change header/footer</translation>
    </message>
    <message>
        <source>Seitenrahmen ändern</source>
        <translation>Change page frame</translation>
    </message>
</context>
<context>
    <name>PvPagesOrderDialog</name>
    <message>
        <source>Seitenreihenfolge ändern</source>
        <translation>Change page order</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Seite eine Position nach vorne</source>
        <translation>Move page one position forward</translation>
    </message>
    <message>
        <source>Seite eine Position nach hinten</source>
        <translation>Move page one position back</translation>
    </message>
</context>
<context>
    <name>PvPenCapComboBox</name>
    <message>
        <source>Rechteckig</source>
        <translation>Square</translation>
    </message>
    <message>
        <source>Flach</source>
        <translation>Flat</translation>
    </message>
    <message>
        <source>Rund</source>
        <translation>Round</translation>
    </message>
</context>
<context>
    <name>PvPenJoinComboBox</name>
    <message>
        <source>Schräg</source>
        <translation>Bevel</translation>
    </message>
    <message>
        <source>Spitz</source>
        <translation>Miter</translation>
    </message>
    <message>
        <source>Rund</source>
        <translation>Round</translation>
    </message>
</context>
<context>
    <name>PvPenStyleComboBox</name>
    <message>
        <source>Keine</source>
        <translation>None</translation>
    </message>
</context>
<context>
    <name>PvSnapToDialog</name>
    <message>
        <source>Einrasten</source>
        <translation>Snapping</translation>
    </message>
    <message>
        <source>Einrasten einschalten</source>
        <translation>Switch snapping on</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-style:italic;&quot;&gt;Die unterschiedlichen Einrastpunkte werden in dieser Reihenfolge abgearbeitet, d.h. Knoten haben die höchste Priorität, das Gitter hat die niedrigste Priorität.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-style:italic;&quot;&gt;The snap targets are tried in this order, i.e. nodes have the highest priority, the grid has the lowest.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Hinweis</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>Das Einrasten muss bei mehrseitigen Dokumenten für jede Seite konfiguriert werden.</source>
        <translation>In documents of several pages snapping has to be set up for each page.</translation>
    </message>
</context>
<context>
    <name>PvViewEdit</name>
    <message>
        <source>Das Bild aus der Zwischenablage ist zu groß und wird nicht eingefügt.</source>
        <translation>The picture on the clipboard is too large and is not pasted.</translation>
    </message>
    <message>
        <source>Die Zeichnung kann nicht angezeigt werden, weil sie geschützt ist!</source>
        <translation>The drawing cannot be shown because it is protected!</translation>
    </message>
    <message>
        <source>Elemente löschen</source>
        <translation>Delete items</translation>
    </message>
    <message>
        <source>%1 Elemente</source>
        <translation>%1 items</translation>
    </message>
    <message>
        <source> in unterschiedlichen Ebenen</source>
        <translation> in different layers</translation>
    </message>
    <message>
        <source> in </source>
        <translation> in </translation>
    </message>
    <message>
        <source> in Ebene %1</source>
        <translation> in layer %1</translation>
    </message>
    <message>
        <source>Rückgängig</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>&amp;Rückgängig</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>Wiederherstellen</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>&amp;Wiederherstellen</source>
        <translation>&amp;Redo</translation>
    </message>
    <message>
        <source>%1 ist gesperrt!</source>
        <translation>%1 is locked!</translation>
    </message>
    <message>
        <source>Fehler</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Ebene löschen</source>
        <translation>Delete layer</translation>
    </message>
    <message>
        <source>Gruppen auflösen</source>
        <translation>Dissolve groups</translation>
    </message>
    <message>
        <source>Gruppe erzeugen</source>
        <translation>Create group</translation>
    </message>
    <message>
        <source>Anfangswinkel für Kreisbogen ändern</source>
        <translation>Change arc start angle</translation>
    </message>
    <message>
        <source>Endwinkel für Kreisbogen ändern</source>
        <translation>Change arc end angle</translation>
    </message>
    <message>
        <source>Eckenradius des Rechtecks ändern</source>
        <translation>Change rectangle corner radius</translation>
    </message>
    <message>
        <source>Höhe des Rechtecks ändern</source>
        <translation>Change rectangle height</translation>
    </message>
    <message>
        <source>Breite des Rechtecks ändern</source>
        <translation>Change rectangle width</translation>
    </message>
    <message>
        <source>Nach vorne setzen</source>
        <translation>Bring to front</translation>
    </message>
    <message>
        <source>Nach hinten setzen</source>
        <translation>Send to back</translation>
    </message>
    <message>
        <source>Eins nach vorne setzen</source>
        <translation>Bring forward</translation>
    </message>
    <message>
        <source>Eins nach hinten setzen</source>
        <translation>Send backward</translation>
    </message>
    <message>
        <source>Zeichenreihenfolge umkehren</source>
        <translation>Reverse drawing order</translation>
    </message>
    <message>
        <source>Links ausrichten</source>
        <translation>Align left</translation>
    </message>
    <message>
        <source>Horizontal zentriert ausrichten</source>
        <translation>Align centres horizontally</translation>
    </message>
    <message>
        <source>Rechts ausrichten</source>
        <translation>Align right</translation>
    </message>
    <message>
        <source>Oben ausrichten</source>
        <translation>Align top</translation>
    </message>
    <message>
        <source>Vertikal zentriert ausrichten</source>
        <translation>Align centres vertically</translation>
    </message>
    <message>
        <source>Unten ausrichten</source>
        <translation>Align bottom</translation>
    </message>
    <message>
        <source>Links an Hilfslinie ausrichten</source>
        <translation>Align left of guide line</translation>
    </message>
    <message>
        <source>Horizontal zentriert an Hilfslinie ausrichten</source>
        <translation>Centre horizontally on guide line</translation>
    </message>
    <message>
        <source>Rechts an Hilfslinie ausrichten</source>
        <translation>Align right of guide line</translation>
    </message>
    <message>
        <source>Oben an Hilfslinie ausrichten</source>
        <translation>Align above guide line</translation>
    </message>
    <message>
        <source>Vertikal zentriert an Hilfslinie ausrichten</source>
        <translation>Centre vertically on guide line</translation>
    </message>
    <message>
        <source>Unten an Hilfslinie ausrichten</source>
        <translation>Align below guide line</translation>
    </message>
    <message>
        <source>Um %1° nach rechts drehen</source>
        <translation>Rotate right by %1°</translation>
    </message>
    <message>
        <source>Um %1° nach links drehen</source>
        <translation>Rotate left by %1°</translation>
    </message>
    <message>
        <source>Winkel auf %1 ändern</source>
        <translation>Change angle to %1</translation>
    </message>
    <message>
        <source>Horizontal spiegeln</source>
        <translation>Flip horizontally</translation>
    </message>
    <message>
        <source>Vertikal spiegeln</source>
        <translation>Flip vertically</translation>
    </message>
    <message>
        <source>Auf das Doppelte vergrößern</source>
        <translation>Enlarge to double size</translation>
    </message>
    <message>
        <source>Auf die Hälfte verkleinern</source>
        <translation>Reduce to half size</translation>
    </message>
    <message>
        <source>Um Faktor %1 vergrößern</source>
        <translation>Enlarge by factor %1</translation>
    </message>
    <message>
        <source>Um Faktor %1 verkleinern</source>
        <translation>Reduce by factor %1</translation>
    </message>
    <message>
        <source>X-Position ändern</source>
        <translation>Change X position</translation>
    </message>
    <message>
        <source>Y-Position ändern</source>
        <translation>Change Y position</translation>
    </message>
    <message>
        <source>Breite ändern</source>
        <translation>Change width</translation>
    </message>
    <message>
        <source>Höhe ändern</source>
        <translation>Change height</translation>
    </message>
    <message>
        <source>Transformation zurücksetzen</source>
        <translation>Reset transformation</translation>
    </message>
    <message>
        <source>Transformation setzen</source>
        <translation>Set transformation</translation>
    </message>
    <message>
        <source>Knoten Y-Delta ändern</source>
        <translation>Change node Y delta</translation>
    </message>
    <message>
        <source>Knoten X-Delta ändern</source>
        <translation>Change node X delta</translation>
    </message>
    <message>
        <source>Knoten Y-Position ändern</source>
        <translation>Change node Y position</translation>
    </message>
    <message>
        <source>Knoten X-Position ändern</source>
        <translation>Change node X position</translation>
    </message>
    <message>
        <source>Polygone zerlegen</source>
        <translation>Split polygons</translation>
    </message>
    <message>
        <source>Polygone kombinieren</source>
        <translation>Combine polygons</translation>
    </message>
    <message>
        <source>In Polygone umwandeln</source>
        <translation>Convert to polygons</translation>
    </message>
    <message>
        <source>Knoten symmetrisch machen</source>
        <translation>Make nodes symmetric</translation>
    </message>
    <message>
        <source>Knoten glätten</source>
        <translation>Smooth nodes</translation>
    </message>
    <message>
        <source>In Ecken umwandeln</source>
        <translation>Convert to cusp nodes</translation>
    </message>
    <message>
        <source>In Linie umwandeln</source>
        <translation>Convert to line</translation>
    </message>
    <message>
        <source>In Kurve umwandeln</source>
        <translation>Convert to curve</translation>
    </message>
    <message>
        <source>Linie zwischen Knoten entfernen</source>
        <translation>Remove line between nodes</translation>
    </message>
    <message>
        <source>An Knoten trennen</source>
        <translation>Break at nodes</translation>
    </message>
    <message>
        <source>Endknoten mit Linie verbinden</source>
        <translation>Join end nodes with a line</translation>
    </message>
    <message>
        <source>Endknoten verbinden</source>
        <translation>Join end nodes</translation>
    </message>
    <message>
        <source>Knoten einfügen</source>
        <translation>Insert nodes</translation>
    </message>
    <message>
        <source>Knoten löschen</source>
        <translation>Delete nodes</translation>
    </message>
    <message>
        <source>Befehl kann nicht ausgeführt werden, weil sich die ausgewählten Elemente in unterschiedlichen Ebenen befinden!</source>
        <translation>The command cannot be carried out because the selected items lie on different layers!</translation>
    </message>
    <message>
        <source>Auswahl auf andere Ebene verschieben</source>
        <translation>Move selection to another layer</translation>
    </message>
    <message>
        <source>Elemente verschieben</source>
        <translation>Move items</translation>
    </message>
    <message>
        <source>%1 aus Zwischenablage einfügen</source>
        <translation>Paste %1 from clipboard</translation>
    </message>
    <message>
        <source>%1 Elemente aus Zwischenablage einfügen</source>
        <translation>Paste %1 items from clipboard</translation>
    </message>
    <message>
        <source>Fehler beim Zugriff auf die Zwischenablage:

%1</source>
        <translation>Error accessing the clipboard:

%1</translation>
    </message>
    <message>
        <source>Bild aus Zwischenablage einfügen</source>
        <translation>Paste picture from clipboard</translation>
    </message>
    <message>
        <source>Text aus Zwischenablage einfügen</source>
        <translation>Paste text from clipboard</translation>
    </message>
    <message>
        <source>%1 duplizieren</source>
        <translation>Duplicate %1</translation>
    </message>
    <message>
        <source>%1 Elemente duplizieren</source>
        <translation>Duplicate %1 items</translation>
    </message>
    <message>
        <source>Fehler beim Zugriff auf die Bibliothek:

%1</source>
        <translation>Error accessing the library:

%1</translation>
    </message>
    <message>
        <source>Knoten verschieben</source>
        <translation>Move nodes</translation>
    </message>
    <message>
        <source>Elemente skalieren</source>
        <translation>Scale items</translation>
    </message>
    <message>
        <source>Elemente scheren</source>
        <translation>Shear items</translation>
    </message>
    <message>
        <source>Elemente rotieren</source>
        <translation>Rotate items</translation>
    </message>
    <message>
        <source>Maximal %1 Hilfslinien!</source>
        <translation>At most %1 guide lines!</translation>
    </message>
    <message>
        <source>Alle Hilfslinen löschen</source>
        <translation>Delete all guide lines</translation>
    </message>
    <message>
        <source>Linientyp ändern</source>
        <translation>Change line style</translation>
    </message>
    <message>
        <source>Linienstärke ändern</source>
        <translation>Change line width</translation>
    </message>
    <message>
        <source>Linienfarbe ändern</source>
        <translation>Change line colour</translation>
    </message>
    <message>
        <source>Linienhintergrundfarbe ändern</source>
        <translation>Change line background colour</translation>
    </message>
    <message>
        <source>Linientransparenz ändern</source>
        <translation>Change line transparency</translation>
    </message>
    <message>
        <source>Linienenden ändern</source>
        <translation>Change line ends</translation>
    </message>
    <message>
        <source>Linienverbindung ändern</source>
        <translation>Change line joins</translation>
    </message>
    <message>
        <source>Linienkantenglättung ändern</source>
        <translation>Change line smoothing</translation>
    </message>
    <message>
        <source>Flächentyp ändern</source>
        <translation>Change fill style</translation>
    </message>
    <message>
        <source>Flächenfarbe ändern</source>
        <translation>Change fill colour</translation>
    </message>
    <message>
        <source>Schraffurfarbe ändern</source>
        <translation>Change hatch colour</translation>
    </message>
    <message>
        <source>Schraffurhintergrundfarbe ändern</source>
        <translation>Change hatch background colour</translation>
    </message>
    <message>
        <source>Eine Farbe</source>
        <translation>One colour</translation>
    </message>
    <message>
        <source>Zwei Farben</source>
        <translation>Two colours</translation>
    </message>
    <message>
        <source>Farbverlauf 1. Farbe ändern</source>
        <translation>Change first gradient colour</translation>
    </message>
    <message>
        <source>Farbverlauf 2. Farbe ändern</source>
        <translation>Change second gradient colour</translation>
    </message>
    <message>
        <source>Helligkeit der 2. Farbe ändern</source>
        <translation>Change lightness of the second colour</translation>
    </message>
    <message>
        <source>Flächentransparenz ändern</source>
        <translation>Change fill transparency</translation>
    </message>
    <message>
        <source>Schraffurtyp ändern</source>
        <translation>Change hatch style</translation>
    </message>
    <message>
        <source>Farbverlaufrichtung ändern</source>
        <translation>Change gradient direction</translation>
    </message>
    <message>
        <source>Farbverlauftyp ändern</source>
        <translation>Change gradient style</translation>
    </message>
    <message>
        <source>Texturtyp ändern</source>
        <translation>Change texture</translation>
    </message>
    <message>
        <source>Schriftart ändern</source>
        <translation>Change font</translation>
    </message>
    <message>
        <source>Schriftgrad ändern</source>
        <translation>Change font size</translation>
    </message>
    <message>
        <source>Schriftfarbe ändern</source>
        <translation>Change text colour</translation>
    </message>
    <message>
        <source>Schrifthintergrund ändern</source>
        <translation>Change text background</translation>
    </message>
    <message>
        <source>Schrift fett</source>
        <translation>Bold text</translation>
    </message>
    <message>
        <source>Schrift nicht fett</source>
        <translation>Text not bold</translation>
    </message>
    <message>
        <source>Schrift kursiv</source>
        <translation>Italic text</translation>
    </message>
    <message>
        <source>Schrift nicht kursiv</source>
        <translation>Text not italic</translation>
    </message>
    <message>
        <source>Schrift unterstrichen</source>
        <translation>Underlined text</translation>
    </message>
    <message>
        <source>Schrift nicht unterstrichen</source>
        <translation>Text not underlined</translation>
    </message>
    <message>
        <source>Schriftbreite schmal</source>
        <translation>Narrow text</translation>
    </message>
    <message>
        <source>Schriftbreite normal</source>
        <translation>Normal text width</translation>
    </message>
    <message>
        <source>Text links</source>
        <translation>Align text left</translation>
    </message>
    <message>
        <source>Text rechts</source>
        <translation>Align text right</translation>
    </message>
    <message>
        <source>Text zentriert</source>
        <translation>Centre text</translation>
    </message>
    <message>
        <source>Text block</source>
        <translation>Justify text</translation>
    </message>
    <message>
        <source>Textausrichtung</source>
        <translation>Text alignment</translation>
    </message>
    <message>
        <source>Text oben</source>
        <translation>Align text top</translation>
    </message>
    <message>
        <source>Text unten</source>
        <translation>Align text bottom</translation>
    </message>
    <message>
        <source>Text mittig</source>
        <translation>Align text middle</translation>
    </message>
    <message>
        <source>Text normal</source>
        <translation>Normal text position</translation>
    </message>
    <message>
        <source>Text hochstellen</source>
        <translation>Superscript</translation>
    </message>
    <message>
        <source>Text tiefstellen</source>
        <translation>Subscript</translation>
    </message>
    <message>
        <source>Textposition</source>
        <translation>Text position</translation>
    </message>
    <message>
        <source>Textzelle fixiert</source>
        <translation>Fixed text cell</translation>
    </message>
    <message>
        <source>Textzelle nicht fixiert</source>
        <translation>Text cell not fixed</translation>
    </message>
    <message>
        <source>Ursprung verschieben</source>
        <translation>Move origin</translation>
    </message>
</context>
<context>
    <name>PvViewLibrary</name>
    <message>
        <source>Die Bibliothek kann nicht angezeigt werden, weil sie geschützt ist!</source>
        <translation>The library cannot be displayed because it is protected!</translation>
    </message>
    <message>
        <source>Fehler beim Zugriff auf die Bibliothek:

%1</source>
        <translation>Error accessing the library:

%1</translation>
    </message>
</context>
<context>
    <name>PvXmlStreamWriter</name>
    <message>
        <source>Die Datei wurde nicht vollständig geschrieben; möglicherweise ist der Datenträger voll.</source>
        <translation>The file was not written completely; the disk may be full.</translation>
    </message>
</context>
<context>
    <name>PvXmlStreamReader</name>
    <message>
        <source>Kein %1 Format!</source>
        <translation>Not a %1 format!</translation>
    </message>
    <message>
        <source>Ein Element hat mehr als %1 Attribute.</source>
        <translation>An element has more than %1 attributes.</translation>
    </message>
    <message>
        <source>Ein Attributwert ist länger als %1 MB.</source>
        <translation>An attribute value is longer than %1 MB.</translation>
    </message>
    <message>
        <source>Eine Anweisung oder ein Kommentar ist länger als %1 MB.</source>
        <translation>A declaration or a comment is longer than %1 MB.</translation>
    </message>
    <message>
        <source>Ein Text ist länger als %1 MB.</source>
        <translation>A text is longer than %1 MB.</translation>
    </message>
    <message>
        <source>Die Datei wurde mit einer neueren Version (%1) von %2 gespeichert!</source>
        <translation>The file was saved with a newer version (%1) of %2!</translation>
    </message>
    <message>
        <source>Kein %1 Version 2.0 Format!</source>
        <translation>Not a %1 version 2.0 format!</translation>
    </message>
    <message>
        <source>%1
Zeile %2, Spalte %3</source>
        <translation>%1
Line %2, column %3</translation>
    </message>
    <message>
        <source>Index außerhalb des zulässigen Bereiches!</source>
        <translation>Index out of range!</translation>
    </message>
    <message>
        <source>Fehler beim Konvertieren in eine Ganzzahl!</source>
        <translation>Error converting to an integer!</translation>
    </message>
    <message>
        <source>Fehler beim Konvertieren in eine Gleitkommazahl!</source>
        <translation>Error converting to a floating-point number!</translation>
    </message>
    <message>
        <source>Fehler beim Konvertieren in einen Farbwert!</source>
        <translation>Error converting to a colour value!</translation>
    </message>
    <message>
        <source>Die Transformation eines Elements ist nicht umkehrbar!</source>
        <translation>The transformation of an item cannot be inverted!</translation>
    </message>
    <message>
        <source>Fehler in painter path!</source>
        <translation>Error in painter path!</translation>
    </message>
</context>
<context>
    <name>PvZoomComboBox</name>
    <message>
        <source>Ausgewählte Elemente</source>
        <translation>Selected items</translation>
    </message>
    <message>
        <source>Seitenbreite</source>
        <translation>Page width</translation>
    </message>
    <message>
        <source>Alle Elemente</source>
        <translation>All items</translation>
    </message>
</context>
<context>
    <name>Pv_about_config</name>
    <message>
        <source>&lt;p&gt;Copyright © %1 Dolvo Kesk. Alle Rechte vorbehalten.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Copyright © %1 Dolvo Kesk. All rights reserved.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;%1 ist ein Programm zum Zeichnen von Rohrleitungs- und Instrumentenfließschemata (R&amp;amp;I-Fließschemata) nach EN ISO 10628.&lt;/p&gt;&lt;p&gt;%1 wird für folgende Betriebssysteme angeboten:&lt;br /&gt;Linux&lt;/p&gt;&lt;p&gt;Weitere Informationen finden Sie unter &lt;a href=&quot;https://www.dolvo-kesk.de&quot;&gt;www.dolvo-kesk.de&lt;/a&gt;.&lt;/p&gt;&lt;p&gt;Dieses Programm benutzt Qt Version %2. Qt ist ein Produkt von The Qt Company, siehe &lt;a href=&quot;https://www.qt.io&quot;&gt;www.qt.io&lt;/a&gt;.&lt;/p&gt;&lt;p&gt;&lt;small&gt;Die Software und ihre Dokumentation werden so bereitgestellt, wie sie sind, ohne jede Gewähr für Funktion, Richtigkeit oder Fehlerfreiheit. Der Autor haftet nicht für direkte oder indirekte Schäden, weder an anderer Software noch an Hardware, noch durch Nutzungsausfall oder Fehlfunktion. Für die Folgen der Nutzung haftet allein der Anwender. Trotz größter Sorgfalt lassen sich Fehler nie ganz ausschließen; für die Sicherheit der Daten des Anwenders kann daher keine Garantie übernommen werden.&lt;/small&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;%1 is a program for drawing piping and instrumentation flow diagrams (P&amp;amp;I diagrams) to EN ISO 10628.&lt;/p&gt;&lt;p&gt;%1 is offered for the following operating systems:&lt;br /&gt;Linux&lt;/p&gt;&lt;p&gt;For further information see &lt;a href=&quot;https://www.dolvo-kesk.de&quot;&gt;www.dolvo-kesk.de&lt;/a&gt;.&lt;/p&gt;&lt;p&gt;This program uses Qt version %2. Qt is a product of The Qt Company, see &lt;a href=&quot;https://www.qt.io&quot;&gt;www.qt.io&lt;/a&gt;.&lt;/p&gt;&lt;p&gt;&lt;small&gt;The software and its documentation are provided as they are, without any warranty of function, correctness or freedom from errors. The author cannot be held liable for any direct or indirect damage, neither to other software nor to hardware, nor by loss of use or malfunction. The user alone is liable for the consequences of use. Despite the greatest care, errors can never be excluded entirely; therefore no guarantee for the safety of the user's data can be given.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Schwarz</source>
        <translation>Black</translation>
    </message>
    <message>
        <source>Weiß</source>
        <translation>White</translation>
    </message>
    <message>
        <source>Rot</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>Grün</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>Blau</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>Türkis</source>
        <translation>Turquoise</translation>
    </message>
    <message>
        <source>Magenta</source>
        <translation>Magenta</translation>
    </message>
    <message>
        <source>Gelb</source>
        <translation>Yellow</translation>
    </message>
    <message>
        <source>Dunkelgrau</source>
        <translation>Dark grey</translation>
    </message>
    <message>
        <source>Grau</source>
        <translation>Grey</translation>
    </message>
    <message>
        <source>Hellgrau</source>
        <translation>Light grey</translation>
    </message>
    <message>
        <source>Dunkelrot</source>
        <translation>Dark red</translation>
    </message>
    <message>
        <source>Dunkelgrün</source>
        <translation>Dark green</translation>
    </message>
    <message>
        <source>Dunkelblau</source>
        <translation>Dark blue</translation>
    </message>
    <message>
        <source>Zyan</source>
        <translation>Cyan</translation>
    </message>
    <message>
        <source>Lila</source>
        <translation>Purple</translation>
    </message>
    <message>
        <source>Braun</source>
        <translation>Brown</translation>
    </message>
    <message>
        <source>Grau 90%</source>
        <translation>Grey 90%</translation>
    </message>
    <message>
        <source>Grau 80%</source>
        <translation>Grey 80%</translation>
    </message>
    <message>
        <source>Grau 70%</source>
        <translation>Grey 70%</translation>
    </message>
    <message>
        <source>Grau 60%</source>
        <translation>Grey 60%</translation>
    </message>
    <message>
        <source>Grau 50%</source>
        <translation>Grey 50%</translation>
    </message>
    <message>
        <source>Grau 40%</source>
        <translation>Grey 40%</translation>
    </message>
    <message>
        <source>Grau 30%</source>
        <translation>Grey 30%</translation>
    </message>
    <message>
        <source>Grau 20%</source>
        <translation>Grey 20%</translation>
    </message>
    <message>
        <source>Grau 10%</source>
        <translation>Grey 10%</translation>
    </message>
    <message>
        <source>Grau  5%</source>
        <translation>Grey  5%</translation>
    </message>
    <message>
        <source>Blaugrau</source>
        <translation>Blue grey</translation>
    </message>
    <message>
        <source>Rot 1</source>
        <translation>Red 1</translation>
    </message>
    <message>
        <source>Rot 2</source>
        <translation>Red 2</translation>
    </message>
    <message>
        <source>Rot 3</source>
        <translation>Red 3</translation>
    </message>
    <message>
        <source>Rot 4</source>
        <translation>Red 4</translation>
    </message>
    <message>
        <source>Rot 5</source>
        <translation>Red 5</translation>
    </message>
    <message>
        <source>Rot 6</source>
        <translation>Red 6</translation>
    </message>
    <message>
        <source>Rot 7</source>
        <translation>Red 7</translation>
    </message>
    <message>
        <source>Rot 8</source>
        <translation>Red 8</translation>
    </message>
    <message>
        <source>Magenta 1</source>
        <translation>Magenta 1</translation>
    </message>
    <message>
        <source>Magenta 2</source>
        <translation>Magenta 2</translation>
    </message>
    <message>
        <source>Magenta 3</source>
        <translation>Magenta 3</translation>
    </message>
    <message>
        <source>Magenta 4</source>
        <translation>Magenta 4</translation>
    </message>
    <message>
        <source>Magenta 5</source>
        <translation>Magenta 5</translation>
    </message>
    <message>
        <source>Magenta 6</source>
        <translation>Magenta 6</translation>
    </message>
    <message>
        <source>Magenta 7</source>
        <translation>Magenta 7</translation>
    </message>
    <message>
        <source>Magenta 8</source>
        <translation>Magenta 8</translation>
    </message>
    <message>
        <source>Blau 1</source>
        <translation>Blue 1</translation>
    </message>
    <message>
        <source>Blau 2</source>
        <translation>Blue 2</translation>
    </message>
    <message>
        <source>Blau 3</source>
        <translation>Blue 3</translation>
    </message>
    <message>
        <source>Blau 4</source>
        <translation>Blue 4</translation>
    </message>
    <message>
        <source>Blau 5</source>
        <translation>Blue 5</translation>
    </message>
    <message>
        <source>Blau 6</source>
        <translation>Blue 6</translation>
    </message>
    <message>
        <source>Blau 7</source>
        <translation>Blue 7</translation>
    </message>
    <message>
        <source>Blau 8</source>
        <translation>Blue 8</translation>
    </message>
    <message>
        <source>Türkis 1</source>
        <translation>Turquoise 1</translation>
    </message>
    <message>
        <source>Türkis 2</source>
        <translation>Turquoise 2</translation>
    </message>
    <message>
        <source>Türkis 3</source>
        <translation>Turquoise 3</translation>
    </message>
    <message>
        <source>Türkis 4</source>
        <translation>Turquoise 4</translation>
    </message>
    <message>
        <source>Türkis 5</source>
        <translation>Turquoise 5</translation>
    </message>
    <message>
        <source>Türkis 6</source>
        <translation>Turquoise 6</translation>
    </message>
    <message>
        <source>Türkis 7</source>
        <translation>Turquoise 7</translation>
    </message>
    <message>
        <source>Türkis 8</source>
        <translation>Turquoise 8</translation>
    </message>
    <message>
        <source>Grün 1</source>
        <translation>Green 1</translation>
    </message>
    <message>
        <source>Grün 2</source>
        <translation>Green 2</translation>
    </message>
    <message>
        <source>Grün 3</source>
        <translation>Green 3</translation>
    </message>
    <message>
        <source>Grün 4</source>
        <translation>Green 4</translation>
    </message>
    <message>
        <source>Grün 5</source>
        <translation>Green 5</translation>
    </message>
    <message>
        <source>Grün 6</source>
        <translation>Green 6</translation>
    </message>
    <message>
        <source>Grün 7</source>
        <translation>Green 7</translation>
    </message>
    <message>
        <source>Grün 8</source>
        <translation>Green 8</translation>
    </message>
    <message>
        <source>Gelb 1</source>
        <translation>Yellow 1</translation>
    </message>
    <message>
        <source>Gelb 2</source>
        <translation>Yellow 2</translation>
    </message>
    <message>
        <source>Gelb 3</source>
        <translation>Yellow 3</translation>
    </message>
    <message>
        <source>Gelb 4</source>
        <translation>Yellow 4</translation>
    </message>
    <message>
        <source>Gelb 5</source>
        <translation>Yellow 5</translation>
    </message>
    <message>
        <source>Gelb 6</source>
        <translation>Yellow 6</translation>
    </message>
    <message>
        <source>Gelb 7</source>
        <translation>Yellow 7</translation>
    </message>
    <message>
        <source>Gelb 8</source>
        <translation>Yellow 8</translation>
    </message>
    <message>
        <source>Braun 1</source>
        <translation>Brown 1</translation>
    </message>
    <message>
        <source>Braun 2</source>
        <translation>Brown 2</translation>
    </message>
    <message>
        <source>Braun 3</source>
        <translation>Brown 3</translation>
    </message>
    <message>
        <source>Braun 4</source>
        <translation>Brown 4</translation>
    </message>
    <message>
        <source>Orange 1</source>
        <translation>Orange 1</translation>
    </message>
    <message>
        <source>Orange 2</source>
        <translation>Orange 2</translation>
    </message>
    <message>
        <source>Orange 3</source>
        <translation>Orange 3</translation>
    </message>
    <message>
        <source>Orange 4</source>
        <translation>Orange 4</translation>
    </message>
    <message>
        <source>Bordeaux</source>
        <translation>Bordeaux</translation>
    </message>
    <message>
        <source>Blassgelb</source>
        <translation>Pale yellow</translation>
    </message>
    <message>
        <source>Blassgrün</source>
        <translation>Pale green</translation>
    </message>
    <message>
        <source>Rosa</source>
        <translation>Pink</translation>
    </message>
    <message>
        <source>Dunkellila</source>
        <translation>Dark purple</translation>
    </message>
    <message>
        <source>Lachs</source>
        <translation>Salmon</translation>
    </message>
    <message>
        <source>Hellblau</source>
        <translation>Light blue</translation>
    </message>
    <message>
        <source>Seeblau</source>
        <translation>Sea blue</translation>
    </message>
    <message>
        <source>Initialisiere Schriften...</source>
        <translation>Initialising fonts...</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Copyright © %1 Dolvo Kesk</source>
        <translation>Copyright © %1 Dolvo Kesk</translation>
    </message>
    <message>
        <source>Initialisiere Benutzeroberfläche...</source>
        <translation>Initialising user interface...</translation>
    </message>
</context>
<context>
    <name>RadiusCommand</name>
    <message>
        <source>Eckenradius ändern</source>
        <translation>Change corner radius</translation>
    </message>
</context>
<context>
    <name>RectNodeCommand</name>
    <message>
        <source>Knoten verschieben</source>
        <translation>Move node</translation>
    </message>
</context>
<context>
    <name>SvgExporter</name>
    <message>
        <source>Die Datei %1 konnte nicht geschrieben werden.</source>
        <translation>The file %1 could not be written.</translation>
    </message>
</context>
<context>
    <name>TextChangeCommand</name>
    <message>
        <source>Text ändern</source>
        <translation>Change text</translation>
    </message>
</context>
<context>
    <name>TransformCommand</name>
    <message>
        <source>Transformation ändern</source>
        <translation>Change transformation</translation>
    </message>
</context>
<context>
    <name>ZOrderCommand</name>
    <message>
        <source>Zeichenreihenfolge ändern</source>
        <translation>Change drawing order</translation>
    </message>
</context>
<context>
    <name>PvColorComboBox</name>
    <message>
        <source>Dunkelgrün XXX</source>
        <translation>Dark green XXX</translation>
    </message>
    <message>
        <source>Keine</source>
        <translation>None</translation>
    </message>
    <message>
        <source>Farbe %1</source>
        <translation>Colour %1</translation>
    </message>
    <message>
        <source> Bearbeiten...</source>
        <translation> Edit...</translation>
    </message>
    <message>
        <source>Transparent</source>
        <translation>Transparent</translation>
    </message>
    <message>
        <source>Benutzerdefinierte Farben bearbeiten</source>
        <translation>Edit custom colours</translation>
    </message>
</context>
<context>
    <name>PvBrushStyleComboBox</name>
    <message>
        <source>Keine</source>
        <translation>None</translation>
    </message>
    <message>
        <source>Farbe</source>
        <translation>Colour</translation>
    </message>
    <message>
        <source>Schraffur</source>
        <translation>Hatch</translation>
    </message>
    <message>
        <source>Farbverlauf</source>
        <translation>Gradient</translation>
    </message>
    <message>
        <source>Textur</source>
        <translation>Texture</translation>
    </message>
</context>
<context>
    <name>PvBrushTextureComboBox</name>
    <message>
        <source>Rosa Seidenpapier XX</source>
        <translation>Pink tissue paper XX</translation>
    </message>
    <message>
        <source>Weißer Marmor</source>
        <translation>White marble</translation>
    </message>
    <message>
        <source>Grüner Marmor</source>
        <translation>Green marble</translation>
    </message>
    <message>
        <source>Brauner Marmor</source>
        <translation>Brown marble</translation>
    </message>
    <message>
        <source>Walnuss</source>
        <translation>Black walnut</translation>
    </message>
    <message>
        <source>Nussbaum</source>
        <translation>Walnut</translation>
    </message>
    <message>
        <source>Eiche</source>
        <translation>Oak</translation>
    </message>
    <message>
        <source>Kork</source>
        <translation>Cork</translation>
    </message>
    <message>
        <source>Gewebe</source>
        <translation>Tissue</translation>
    </message>
    <message>
        <source>Leinen</source>
        <translation>Linen</translation>
    </message>
    <message>
        <source>Blaue Baumwolle</source>
        <translation>Blue cotton</translation>
    </message>
    <message>
        <source>Seidenpapier</source>
        <translation>Tissue paper</translation>
    </message>
    <message>
        <source>Rosa Seidenpapier</source>
        <translation>Pink tissue paper</translation>
    </message>
    <message>
        <source>Recyclingpapier</source>
        <translation>Recycled paper</translation>
    </message>
    <message>
        <source>Zeitungspapier</source>
        <translation>Newsprint</translation>
    </message>
    <message>
        <source>Briefpapier</source>
        <translation>Stationery</translation>
    </message>
    <message>
        <source>Papiertüte</source>
        <translation>Paper bag</translation>
    </message>
    <message>
        <source>Pergament</source>
        <translation>Parchment</translation>
    </message>
    <message>
        <source>Papyrus</source>
        <translation>Papyrus</translation>
    </message>
    <message>
        <source>Glas 1</source>
        <translation>Glass 1</translation>
    </message>
    <message>
        <source>Glas 2</source>
        <translation>Glass 2</translation>
    </message>
    <message>
        <source>Glas 3</source>
        <translation>Glass 3</translation>
    </message>
    <message>
        <source>Sand</source>
        <translation>Sand</translation>
    </message>
    <message>
        <source>Granit</source>
        <translation>Granite</translation>
    </message>
    <message>
        <source>Mauerwerk</source>
        <translation>Brickwork</translation>
    </message>
    <message>
        <source>Natursteinmauer</source>
        <translation>Natural stone wall</translation>
    </message>
    <message>
        <source>Wassertropfen</source>
        <translation>Water drops</translation>
    </message>
    <message>
        <source>Gras</source>
        <translation>Grass</translation>
    </message>
    <message>
        <source>Rotes Plastik</source>
        <translation>Red plastic</translation>
    </message>
    <message>
        <source>Lila Netz</source>
        <translation>Purple mesh</translation>
    </message>
    <message>
        <source>Blumenstrauß</source>
        <translation>Bouquet</translation>
    </message>
    <message>
        <source>Fischfossil</source>
        <translation>Fish fossil</translation>
    </message>
    <message>
        <source>Wellblech</source>
        <translation>Corrugated iron</translation>
    </message>
</context>
<context>
    <name>PvPagePropertiesDialog</name>
    <message>
        <source>Eigenschaften von Seite</source>
        <translation>Page properties</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Beschreibung</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Allgemein</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Kopfzeile</source>
        <translation>Header</translation>
    </message>
    <message>
        <source>Fußzeile</source>
        <translation>Footer</translation>
    </message>
    <message>
        <source>Rahmen</source>
        <translation>Frame</translation>
    </message>
    <message>
        <source>Größe</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Breite</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>Höhe</source>
        <translation>Height</translation>
    </message>
    <message>
        <source>Orientierung</source>
        <translation>Orientation</translation>
    </message>
    <message>
        <source>Hochformat</source>
        <translation>Portrait</translation>
    </message>
    <message>
        <source>Querformat</source>
        <translation>Landscape</translation>
    </message>
    <message>
        <source>Hinweis</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>Das Seitenformat muss bei mehrseitigen Dokumenten für jede Seite konfiguriert werden.</source>
        <translation>In documents of several pages the page format must be set for each page.</translation>
    </message>
    <message>
        <source>Felder</source>
        <translation>Fields</translation>
    </message>
    <message>
        <source>Links außen</source>
        <translation>Far left</translation>
    </message>
    <message>
        <source>Links</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>Zentrum</source>
        <translation>Centre</translation>
    </message>
    <message>
        <source>Rechts</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>Rechts außen</source>
        <translation>Far right</translation>
    </message>
    <message>
        <source>Schrift</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>Farbe</source>
        <translation>Colour</translation>
    </message>
    <message>
        <source>Die Kopfzeile ist bei mehrseitigen Dokumenten für alle Seiten gleich.</source>
        <translation>In documents of several pages the header is the same on every page.</translation>
    </message>
    <message>
        <source>Die Fußzeile ist bei mehrseitigen Dokumenten für alle Seiten gleich.</source>
        <translation>In documents of several pages the footer is the same on every page.</translation>
    </message>
    <message>
        <source>Rahmenart</source>
        <translation>Frame type</translation>
    </message>
    <message>
        <source>kein Rahmen</source>
        <translation>no frame</translation>
    </message>
    <message>
        <source>einfacher Rahmen</source>
        <translation>simple frame</translation>
    </message>
    <message>
        <source>Sektorrahmen</source>
        <translation>sector frame</translation>
    </message>
    <message>
        <source>Sektorgröße</source>
        <translation>Sector size</translation>
    </message>
    <message>
        <source>Rahmenstärke</source>
        <translation>Frame width</translation>
    </message>
    <message>
        <source>Sektorlinien</source>
        <translation>Sector lines</translation>
    </message>
    <message>
        <source>Seitenrand</source>
        <translation>Page margins</translation>
    </message>
    <message>
        <source>Rand oben</source>
        <translation>Top margin</translation>
    </message>
    <message>
        <source>Rand links</source>
        <translation>Left margin</translation>
    </message>
    <message>
        <source>Rand rechts</source>
        <translation>Right margin</translation>
    </message>
    <message>
        <source>Rand unten</source>
        <translation>Bottom margin</translation>
    </message>
    <message>
        <source>Synchronisieren</source>
        <translation>Synchronise</translation>
    </message>
    <message>
        <source>Darstellung</source>
        <translation>Appearance</translation>
    </message>
    <message>
        <source>Linenstärke</source>
        <translation>Line width</translation>
    </message>
    <message>
        <source>Linienfarbe</source>
        <translation>Line colour</translation>
    </message>
    <message>
        <source>Hintergrund</source>
        <translation>Background</translation>
    </message>
    <message>
        <source>Dolvo Kesk Logo</source>
        <translation>Dolvo Kesk logo</translation>
    </message>
    <message>
        <source>Der Seitenrahmen muss bei mehrseitigen Dokumenten für jede Seite konfiguriert werden.</source>
        <translation>In documents of several pages the page frame must be set for each page.</translation>
    </message>
    <message>
        <source>&lt;Leer&gt;</source>
        <translation>&lt;Empty&gt;</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Copyright</source>
        <translation>Copyright</translation>
    </message>
    <message>
        <source>Seitennummer</source>
        <translation>Page number</translation>
    </message>
    <message>
        <source>Dateiname</source>
        <translation>File name</translation>
    </message>
    <message>
        <source>Dateipfad</source>
        <translation>File path</translation>
    </message>
    <message>
        <source>Datum (ISO)</source>
        <translation>Date (ISO)</translation>
    </message>
    <message>
        <source>Datum Zeit (ISO)</source>
        <translation>Date time (ISO)</translation>
    </message>
    <message>
        <source>Autor</source>
        <translation>Author</translation>
    </message>
    <message>
        <source>Initalen</source>
        <translation>Initials</translation>
    </message>
    <message>
        <source>Firma</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Adresse</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>E-Mail</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>Titel</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>&lt;Kein&gt;</source>
        <translation>&lt;None&gt;</translation>
    </message>
    <message>
        <source>Links oben</source>
        <translation>Top left</translation>
    </message>
    <message>
        <source>Rechts oben</source>
        <translation>Top right</translation>
    </message>
    <message>
        <source>Links unten</source>
        <translation>Bottom left</translation>
    </message>
    <message>
        <source>Rechts unten</source>
        <translation>Bottom right</translation>
    </message>
    <message>
        <source>Benutzerdefiniert</source>
        <translation>Custom</translation>
    </message>
    <message>
        <source>Eine Seite mit dem Namen '%1' existiert bereits!</source>
        <translation>A page named '%1' already exists!</translation>
    </message>
</context>
<context>
    <name>PvPrintPreviewDialog</name>
    <message>
        <source>Druckvorschau</source>
        <translation>Print Preview</translation>
    </message>
    <message>
        <source>Seitenbreite</source>
        <translation>Fit width</translation>
    </message>
    <message>
        <source>Ganze Seite</source>
        <translation>Fit page</translation>
    </message>
    <message>
        <source>Verkleinern</source>
        <translation>Zoom out</translation>
    </message>
    <message>
        <source>Vergrößern</source>
        <translation>Zoom in</translation>
    </message>
    <message>
        <source>Erste Seite</source>
        <translation>First page</translation>
    </message>
    <message>
        <source>Vorherige Seite</source>
        <translation>Previous page</translation>
    </message>
    <message>
        <source>Nächste Seite</source>
        <translation>Next page</translation>
    </message>
    <message>
        <source>Letzte Seite</source>
        <translation>Last page</translation>
    </message>
    <message>
        <source>Drucken...</source>
        <translation>Print...</translation>
    </message>
</context>
</TS>
