<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>AngleCommand</name>
    <message>
        <source>Winkel ändern</source>
        <translation>Change angle</translation>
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
</context>
<context>
    <name>FontCommand</name>
    <message>
        <source>Schriftattribute</source>
        <translation>Font attributes</translation>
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
        <source>Ungültige Datei</source>
        <translation>Invalid file</translation>
    </message>
    <message>
        <source>Entpacken fehlgeschlagen.</source>
        <translation>Unpacking failed.</translation>
    </message>
    <message>
        <source>Datei %1 konnte nicht geöffnet werden!</source>
        <translation>File %1 could not be opened!</translation>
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
    <name>PvEncryption</name>
    <message>
        <source>Der Kennwortschutz der Datei ist beschädigt!</source>
        <translation>The password protection of the file is damaged!</translation>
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
        <source>PV - Demos</source>
        <translation>PV - Demos</translation>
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
    <name>PvViewEdit</name>
    <message>
        <source>Die Zeichnung kann nicht angezeigt werden, weil sie verschlüsselt ist!</source>
        <translation>The drawing cannot be shown because it is encrypted!</translation>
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
</context>
<context>
    <name>PvViewLibrary</name>
    <message>
        <source>Die Bibliothek kann nicht angezeigt werden, weil sie verschlüsselt ist!</source>
        <translation>The library cannot be displayed because it is encrypted!</translation>
    </message>
    <message>
        <source>Fehler beim Zugriff auf die Bibliothek:

%1</source>
        <translation>Error accessing the library:

%1</translation>
    </message>
</context>
<context>
    <name>PvXmlStreamReader</name>
    <message>
        <source>Kein %1 Format!</source>
        <translation>Not a %1 format!</translation>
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
        <source>Fehler in painter path!</source>
        <translation>Error in painter path!</translation>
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
</TS>
