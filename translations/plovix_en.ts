<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
    <context>
        <name>web</name>
        <message>
            <source>The latest version is released. Please download from this website.</source>
            <translation>The latest version is released. Please download from this website.</translation>
        </message>
    </context>
    <context>
        <name>web1</name>
        <message>
            <source>Current version:</source>
            <translation>Current version:</translation>
        </message>
    </context>
    <context>
        <name>web2</name>
        <message>
            <source>Latest version:</source>
            <translation>Latest version:</translation>
        </message>
    </context>
    <context>
        <name>webnew</name>
        <message>
            <source>This is a beta version.</source>
            <translation>This is a beta version.</translation>
        </message>
    </context>
    <context>
        <name>webnew1</name>
        <message>
            <source>Beta version:</source>
            <translation>Beta version:</translation>
        </message>
    </context>
    <context>
        <name>webnew2</name>
        <message>
            <source>Latest version:</source>
            <translation>Latest version:</translation>
        </message>
    </context>
    <context>
        <name>newsheet</name>
        <message>
            <source>New Project</source>
            <translation>New Project</translation>
        </message>
    </context>
    <context>
        <name>openfile</name>
        <message>
            <source>Open...</source>
            <translation>Open...</translation>
        </message>
    </context>
    <context>
        <name>save</name>
        <message>
            <source>Save</source>
            <translation>Save</translation>
        </message>
    </context>
    <context>
        <name>saveas</name>
        <message>
            <source>Save as</source>
            <translation>Save as</translation>
        </message>
    </context>
    <context>
        <name>exportDrawing</name>
        <message>
            <source>Export drawing...</source>
            <translation>Export drawing...</translation>
        </message>
    </context>
    <context>
        <name>exit</name>
        <message>
            <source>Quit Plovix</source>
            <translation>Quit Plovix</translation>
        </message>
    </context>
    <context>
        <name>exitConf</name>
        <message>
            <source>Quit Plovix?</source>
            <translation>Quit Plovix?</translation>
        </message>
    </context>
    <context>
        <name>aboutPlovix</name>
        <message>
            <source>About Plovix</source>
            <translation>About Plovix</translation>
        </message>
    </context>
    <context>
        <name>file</name>
        <message>
            <source>File</source>
            <translation>File</translation>
        </message>
    </context>
    <context>
        <name>sendfeedback</name>
        <message>
            <source>Send Feedback</source>
            <translation>Send Feedback</translation>
        </message>
    </context>
    <context>
        <name>openwebsite</name>
        <message>
            <source>Open Website</source>
            <translation>Open Website</translation>
        </message>
    </context>
    <context>
        <name>aboutSoftware</name>
        <message>
            <source>About Plovix</source>
            <translation>About Plovix</translation>
        </message>
    </context>
    <context>
        <name>help</name>
        <message>
            <source>Help</source>
            <translation>Help</translation>
        </message>
    </context>
    <context>
        <name>saveConf</name>
        <message>
            <source>Save this project?</source>
            <translation>Save this project?</translation>
        </message>
    </context>
    <context>
        <name>open</name>
        <message>
            <source>Open</source>
            <translation>Open</translation>
        </message>
    </context>
    <context>
        <name>cantOpen</name>
        <message>
            <source>Cannot open this file.</source>
            <translation>Cannot open this file.</translation>
        </message>
    </context>
    <context>
        <name>cantOpenOld</name>
        <message>
            <source>This file cannot be opened because it uses an old or unsupported format.

Please use a .plvx file saved with the latest version.</source>
            <translation>This file cannot be opened because it uses an old or unsupported format.

Please use a .plvx file saved with the latest version.</translation>
        </message>
    </context>
    <context>
        <name>legacyOpenWarn</name>
        <message>
            <source>This file is in an older format (.plvs).
Opening files from unknown creators may affect your system.

Do you want to open it?
It will be converted and saved in a safer new format (.plvx).</source>
            <translation>This file is in an older format (.plvs).
Opening files from unknown creators may affect your system.

Do you want to open it?
It will be converted and saved in a safer new format (.plvx).</translation>
        </message>
    </context>
    <context>
        <name>cantOpenLegacy</name>
        <message>
            <source>This file could not be opened.
Please make sure it is a trusted older file.</source>
            <translation>This file could not be opened.
Please make sure it is a trusted older file.</translation>
        </message>
    </context>
    <context>
        <name>info</name>
        <message>
            <source>Plovix   version 2.0

Made by the Plovix team.
Turtle graphics for young programmers.
https://www.plovix.org/

</source>
            <translation>Plovix   version 2.0

Made by the Plovix team.
Turtle graphics for young programmers.
https://www.plovix.org/

</translation>
        </message>
    </context>
    <context>
        <name>screenshot</name>
        <message>
            <source>Screenshot</source>
            <translation>Screenshot</translation>
        </message>
    </context>
    <context>
        <name>scriptOn</name>
        <message>
            <source>Menu</source>
            <translation>Menu</translation>
        </message>
    </context>
    <context>
        <name>scriptOff</name>
        <message>
            <source>Menu OFF</source>
            <translation>Menu OFF</translation>
        </message>
    </context>
    <context>
        <name>paraOn</name>
        <message>
            <source>Parameter</source>
            <translation>Parameter</translation>
        </message>
    </context>
    <context>
        <name>paraOff</name>
        <message>
            <source>Parameter OFF</source>
            <translation>Parameter OFF</translation>
        </message>
    </context>
    <context>
        <name>gridOn</name>
        <message>
            <source>Grid</source>
            <translation>Grid</translation>
        </message>
    </context>
    <context>
        <name>gridOff</name>
        <message>
            <source>Grid OFF</source>
            <translation>Grid OFF</translation>
        </message>
    </context>
    <context>
        <name>clearAll</name>
        <message>
            <source>Clear All</source>
            <translation>Clear All</translation>
        </message>
    </context>
    <context>
        <name>startAll</name>
        <message>
            <source>Start All</source>
            <translation>Start All</translation>
        </message>
    </context>
    <context>
        <name>stopAll</name>
        <message>
            <source>Stop All</source>
            <translation>Stop All</translation>
        </message>
    </context>
    <context>
        <name>trashErr1</name>
        <message>
            <source>This turtle is in use.
Please remove the commands first.</source>
            <translation>This turtle is in use.
Please remove the commands first.</translation>
        </message>
    </context>
    <context>
        <name>trashErr2</name>
        <message>
            <source>This code block is in use.
Please remove the commands first.</source>
            <translation>This code block is in use.
Please remove the commands first.</translation>
        </message>
    </context>
    <context>
        <name>moduleErr1</name>
        <message>
            <source>This module does not have any commands.</source>
            <translation>This module does not have any commands.</translation>
        </message>
    </context>
    <context>
        <name>moduleErr2</name>
        <message>
            <source>This module is in use.
Please remove the &quot;call module&quot; first.</source>
            <translation>This module is in use.
Please remove the &quot;call module&quot; first.</translation>
        </message>
    </context>
    <context>
        <name>repeatErr1</name>
        <message>
            <source>&quot;Repeat&quot; does not have any commands.</source>
            <translation>&quot;Repeat&quot; does not have any commands.</translation>
        </message>
    </context>
    <context>
        <name>ifErr1</name>
        <message>
            <source>&quot;If&quot; does not have any commands.</source>
            <translation>&quot;If&quot; does not have any commands.</translation>
        </message>
    </context>
    <context>
        <name>turtleErr1</name>
        <message>
            <source>Up to 5 Turtles can be used.</source>
            <translation>Up to 5 Turtles can be used.</translation>
        </message>
    </context>
    <context>
        <name>turtleErr2</name>
        <message>
            <source>Please put turtle on the stage. </source>
            <translation>Please put turtle on the stage. </translation>
        </message>
    </context>
    <context>
        <name>paraErr1</name>
        <message>
            <source>This parameter cannot be used here.</source>
            <translation>This parameter cannot be used here.</translation>
        </message>
    </context>
    <context>
        <name>japanese</name>
        <message>
            <source>日本語  </source>
            <translation>日本語  </translation>
        </message>
    </context>
    <context>
        <name>english</name>
        <message>
            <source>English  </source>
            <translation>English  </translation>
        </message>
    </context>
    <context>
        <name>languageName</name>
        <message>
            <source>English</source>
            <extracomment>The language's own name, as the language menu lists it</extracomment>
            <translation>English</translation>
        </message>
    </context>
    <context>
        <name>languageMenu</name>
        <message>
            <source>Language</source>
            <translation>Language</translation>
        </message>
    </context>
    <context>
        <name>callErr1</name>
        <message>
            <source>Too many modules are running inside each other.
Does a module use itself without end?</source>
            <translation>Too many modules are running inside each other.
Does a module use itself without end?</translation>
        </message>
    </context>
    <context>
        <name>imageErr1</name>
        <message>
            <source>Could not save the picture.</source>
            <translation>Could not save the picture.</translation>
        </message>
    </context>
    <context>
        <name>saveErr1</name>
        <message>
            <source>Could not save the file.</source>
            <translation>Could not save the file.</translation>
        </message>
    </context>
    <context>
        <name>keyClear</name>
        <message>
            <source>clear</source>
            <translation>clear</translation>
        </message>
    </context>
    <context>
        <name>keyDivide</name>
        <message>
            <source>divided by</source>
            <translation>divided by</translation>
        </message>
    </context>
    <context>
        <name>keyTimes</name>
        <message>
            <source>times</source>
            <translation>times</translation>
        </message>
    </context>
    <context>
        <name>keyMinus</name>
        <message>
            <source>minus</source>
            <translation>minus</translation>
        </message>
    </context>
    <context>
        <name>keyPlus</name>
        <message>
            <source>plus</source>
            <translation>plus</translation>
        </message>
    </context>
    <context>
        <name>keyLess</name>
        <message>
            <source>less than</source>
            <translation>less than</translation>
        </message>
    </context>
    <context>
        <name>keyGreater</name>
        <message>
            <source>greater than</source>
            <translation>greater than</translation>
        </message>
    </context>
    <context>
        <name>keyEquals</name>
        <message>
            <source>equals</source>
            <translation>equals</translation>
        </message>
    </context>
    <context>
        <name>keyOk</name>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
    </context>
    <context>
        <name>keyMore</name>
        <message>
            <source>more variables</source>
            <translation>more variables</translation>
        </message>
    </context>
    <context>
        <name>keyVariable</name>
        <message>
            <source>variable %1</source>
            <translation>variable %1</translation>
        </message>
    </context>
    <context>
        <name>padValue</name>
        <message>
            <source>value</source>
            <translation>value</translation>
        </message>
    </context>
    <context>
        <name>spokenRunError</name>
        <message>
            <source>turtle %1: %2</source>
            <translation>turtle %1: %2</translation>
        </message>
    </context>
    <context>
        <name>typeProjects</name>
        <message>
            <source>Plovix files</source>
            <translation>Plovix files</translation>
        </message>
    </context>
    <context>
        <name>typeAll</name>
        <message>
            <source>All Files</source>
            <translation>All Files</translation>
        </message>
    </context>
    <context>
        <name>typePngLarge</name>
        <message>
            <source>PNG (4 × size)</source>
            <translation>PNG (4 × size)</translation>
        </message>
    </context>
    <context>
        <name>cantOpenDamaged</name>
        <message>
            <source>This file is damaged or is not a Plovix project.
If you have another copy of your work, open that one.</source>
            <translation>This file is damaged or is not a Plovix project.
If you have another copy of your work, open that one.</translation>
        </message>
    </context>
    <context>
        <name>cantOpenRead</name>
        <message>
            <source>Plovix cannot read this file.
It may have been moved, or you may not be allowed to open it.</source>
            <translation>Plovix cannot read this file.
It may have been moved, or you may not be allowed to open it.</translation>
        </message>
    </context>
    <context>
        <name>cantOpenLarge</name>
        <message>
            <source>This file is far too large to be a Plovix project.</source>
            <translation>This file is far too large to be a Plovix project.</translation>
        </message>
    </context>
    <context>
        <name>exportTitle</name>
        <message>
            <source>Export drawing</source>
            <translation>Export drawing</translation>
        </message>
    </context>
    <context>
        <name>openRecent</name>
        <message>
            <source>Open Recent</source>
            <translation>Open Recent</translation>
        </message>
    </context>
    <context>
        <name>clearRecent</name>
        <message>
            <source>Clear list</source>
            <translation>Clear list</translation>
        </message>
    </context>
    <context>
        <name>missing</name>
        <message>
            <source>(missing)</source>
            <translation>(missing)</translation>
        </message>
    </context>
    <context>
        <name>restore</name>
        <message>
            <source>Restore</source>
            <translation>Restore</translation>
        </message>
    </context>
    <context>
        <name>restoreConf</name>
        <message>
            <source>Plovix closed before this work was saved. Restore it?</source>
            <translation>Plovix closed before this work was saved. Restore it?</translation>
        </message>
    </context>
    <context>
        <name>unsavedProject</name>
        <message>
            <source>an unsaved project</source>
            <translation>an unsaved project</translation>
        </message>
    </context>
    <context>
        <name>restoreErr1</name>
        <message>
            <source>A recovery copy could not be read. It is kept in:</source>
            <translation>A recovery copy could not be read. It is kept in:</translation>
        </message>
    </context>
    <context>
        <name>restoreErr2</name>
        <message>
            <source>Plovix stopped while it was restoring this work. It is kept in:</source>
            <translation>Plovix stopped while it was restoring this work. It is kept in:</translation>
        </message>
    </context>
    <context>
        <name>recoveryTitle</name>
        <message>
            <source>Recovery copies</source>
            <translation>Recovery copies</translation>
        </message>
    </context>
    <context>
        <name>recoveryErr1</name>
        <message>
            <source>Plovix cannot keep a recovery copy of this work, so it could be lost if Plovix stops.
Please save your work often.</source>
            <translation>Plovix cannot keep a recovery copy of this work, so it could be lost if Plovix stops.
Please save your work often.</translation>
        </message>
    </context>
    <context>
        <name>edit</name>
        <message>
            <source>Edit</source>
            <translation>Edit</translation>
        </message>
    </context>
    <context>
        <name>undo</name>
        <message>
            <source>Undo</source>
            <translation>Undo</translation>
        </message>
    </context>
    <context>
        <name>redo</name>
        <message>
            <source>Redo</source>
            <translation>Redo</translation>
        </message>
    </context>
    <context>
        <name>undoStep</name>
        <message>
            <source>Undo: %1</source>
            <translation>Undo: %1</translation>
        </message>
    </context>
    <context>
        <name>redoStep</name>
        <message>
            <source>Redo: %1</source>
            <translation>Redo: %1</translation>
        </message>
    </context>
    <context>
        <name>stepDrop</name>
        <message>
            <source>drop %1</source>
            <translation>drop %1</translation>
        </message>
    </context>
    <context>
        <name>stepMove</name>
        <message>
            <source>move %1</source>
            <translation>move %1</translation>
        </message>
    </context>
    <context>
        <name>stepTrash</name>
        <message>
            <source>throw away %1</source>
            <translation>throw away %1</translation>
        </message>
    </context>
    <context>
        <name>stepChange</name>
        <message>
            <source>change %1</source>
            <translation>change %1</translation>
        </message>
    </context>
    <context>
        <name>stepAddParameter</name>
        <message>
            <source>add a parameter</source>
            <translation>add a parameter</translation>
        </message>
    </context>
    <context>
        <name>stepRemoveParameter</name>
        <message>
            <source>remove a parameter</source>
            <translation>remove a parameter</translation>
        </message>
    </context>
    <context>
        <name>stepNewTurtle</name>
        <message>
            <source>new turtle</source>
            <translation>new turtle</translation>
        </message>
    </context>
    <context>
        <name>stepMoveTurtle</name>
        <message>
            <source>move turtle</source>
            <translation>move turtle</translation>
        </message>
    </context>
    <context>
        <name>stepTrashTurtle</name>
        <message>
            <source>throw away turtle</source>
            <translation>throw away turtle</translation>
        </message>
    </context>
    <context>
        <name>stepClear</name>
        <message>
            <source>clear</source>
            <translation>clear</translation>
        </message>
    </context>
    <context>
        <name>run</name>
        <message>
            <source>Run</source>
            <translation>Run</translation>
        </message>
    </context>
    <context>
        <name>pause</name>
        <message>
            <source>Pause</source>
            <translation>Pause</translation>
        </message>
    </context>
    <context>
        <name>resume</name>
        <message>
            <source>Resume</source>
            <translation>Resume</translation>
        </message>
    </context>
    <context>
        <name>speed</name>
        <message>
            <source>Speed</source>
            <translation>Speed</translation>
        </message>
    </context>
    <context>
        <name>speedFastest</name>
        <message>
            <source>Fastest</source>
            <translation>Fastest</translation>
        </message>
    </context>
    <context>
        <name>speedNormal</name>
        <message>
            <source>Normal</source>
            <translation>Normal</translation>
        </message>
    </context>
    <context>
        <name>speedSlow</name>
        <message>
            <source>Slow</source>
            <translation>Slow</translation>
        </message>
    </context>
    <context>
        <name>speedSlowest</name>
        <message>
            <source>Slowest</source>
            <translation>Slowest</translation>
        </message>
    </context>
    <context>
        <name>helpTitle</name>
        <message>
            <source>Plovix Help</source>
            <translation>Plovix Help</translation>
        </message>
    </context>
    <context>
        <name>plovixHelp</name>
        <message>
            <source>Plovix Help</source>
            <translation>Plovix Help</translation>
        </message>
    </context>
    <context>
        <name>examples</name>
        <message>
            <source>Examples</source>
            <translation>Examples</translation>
        </message>
    </context>
    <context>
        <name>exampleSquare</name>
        <message>
            <source>A square</source>
            <translation>A square</translation>
        </message>
    </context>
    <context>
        <name>exampleStar</name>
        <message>
            <source>A star</source>
            <translation>A star</translation>
        </message>
    </context>
    <context>
        <name>exampleSpiral</name>
        <message>
            <source>A spiral</source>
            <translation>A spiral</translation>
        </message>
    </context>
    <context>
        <name>exampleFlower</name>
        <message>
            <source>A flower of modules</source>
            <translation>A flower of modules</translation>
        </message>
    </context>
    <context>
        <name>exampleIf</name>
        <message>
            <source>An if in a repeat</source>
            <translation>An if in a repeat</translation>
        </message>
    </context>
    <context>
        <name>exampleStamps</name>
        <message>
            <source>Stamps in colours</source>
            <translation>Stamps in colours</translation>
        </message>
    </context>
    <context>
        <name>exampleThree</name>
        <message>
            <source>Three turtles</source>
            <translation>Three turtles</translation>
        </message>
    </context>
    <context>
        <name>exampleTree</name>
        <message>
            <source>A tree that grows itself</source>
            <translation>A tree that grows itself</translation>
        </message>
    </context>
    <context>
        <name>helpButton</name>
        <message>
            <source>Help</source>
            <translation>Help</translation>
        </message>
    </context>
    <context>
        <name>tipSave</name>
        <message>
            <source>Save the project</source>
            <translation>Save the project</translation>
        </message>
    </context>
    <context>
        <name>tipScreenshot</name>
        <message>
            <source>Save a picture of the stage</source>
            <translation>Save a picture of the stage</translation>
        </message>
    </context>
    <context>
        <name>tipScript</name>
        <message>
            <source>Hide or show the palette and the tiles</source>
            <translation>Hide or show the palette and the tiles</translation>
        </message>
    </context>
    <context>
        <name>tipPara</name>
        <message>
            <source>Show or hide the loop variables, the parameters and the if tile</source>
            <translation>Show or hide the loop variables, the parameters and the if tile</translation>
        </message>
    </context>
    <context>
        <name>tipGrid</name>
        <message>
            <source>Show or hide the grid</source>
            <translation>Show or hide the grid</translation>
        </message>
    </context>
    <context>
        <name>tipClearAll</name>
        <message>
            <source>Clear every turtle's drawing</source>
            <translation>Clear every turtle's drawing</translation>
        </message>
    </context>
    <context>
        <name>tipStartAll</name>
        <message>
            <source>Start every turtle, or stop them all</source>
            <translation>Start every turtle, or stop them all</translation>
        </message>
    </context>
    <context>
        <name>tipLanguage</name>
        <message>
            <source>Switch the language</source>
            <translation>Switch the language</translation>
        </message>
    </context>
    <context>
        <name>tipHelp</name>
        <message>
            <source>Open Plovix Help (F1)</source>
            <translation>Open Plovix Help (F1)</translation>
        </message>
    </context>
    <context>
        <name>tipStartTurtle</name>
        <message>
            <source>Start this turtle, or stop it</source>
            <translation>Start this turtle, or stop it</translation>
        </message>
    </context>
    <context>
        <name>tipStep</name>
        <message>
            <source>One step of this turtle</source>
            <translation>One step of this turtle</translation>
        </message>
    </context>
    <context>
        <name>tipClearTurtle</name>
        <message>
            <source>Clear this turtle's drawing</source>
            <translation>Clear this turtle's drawing</translation>
        </message>
    </context>
    <context>
        <name>spokenTurtle</name>
        <message>
            <source>turtle %1, %2, at %3, %4, heading %5</source>
            <translation>turtle %1, %2, at %3, %4, heading %5</translation>
        </message>
    </context>
    <context>
        <name>spokenStart</name>
        <message>
            <source>code of turtle %1</source>
            <translation>code of turtle %1</translation>
        </message>
    </context>
    <context>
        <name>spokenLoop</name>
        <message>
            <source>%1, loop variable %2</source>
            <translation>%1, loop variable %2</translation>
        </message>
    </context>
    <context>
        <name>spokenCall</name>
        <message>
            <source>%1 with %2</source>
            <translation>%1 with %2</translation>
        </message>
    </context>
    <context>
        <name>spokenModule</name>
        <message>
            <source>%1 with parameters %2</source>
            <translation>%1 with parameters %2</translation>
        </message>
    </context>
    <context>
        <name>spokenList</name>
        <message>
            <source>, </source>
            <translation>, </translation>
        </message>
    </context>
    <context>
        <name>printUntitled</name>
        <message>
            <source>Untitled</source>
            <translation>Untitled</translation>
        </message>
    </context>
    <context>
        <name>printModule</name>
        <message>
            <source>module %1</source>
            <translation>module %1</translation>
        </message>
    </context>
    <context>
        <name>printLoose</name>
        <message>
            <source>tiles not joined to a program</source>
            <translation>tiles not joined to a program</translation>
        </message>
    </context>
    <context>
        <name>printContinued</name>
        <message>
            <source>(continued)</source>
            <translation>(continued)</translation>
        </message>
    </context>
    <context>
        <name>printNone</name>
        <message>
            <source>No printer is set up on this computer. In the next window you can still save the pages as a PDF file.</source>
            <translation>No printer is set up on this computer. In the next window you can still save the pages as a PDF file.</translation>
        </message>
    </context>
    <context>
        <name>exportPdf</name>
        <message>
            <source>Export as PDF...</source>
            <translation>Export as PDF...</translation>
        </message>
    </context>
    <context>
        <name>printMenu</name>
        <message>
            <source>Print...</source>
            <translation>Print...</translation>
        </message>
    </context>
    <context>
        <name>printPreview</name>
        <message>
            <source>Print Preview...</source>
            <translation>Print Preview...</translation>
        </message>
    </context>
    <context>
        <name>exportPdfTitle</name>
        <message>
            <source>Export as PDF</source>
            <translation>Export as PDF</translation>
        </message>
    </context>
    <context>
        <name>printTitle</name>
        <message>
            <source>Print</source>
            <translation>Print</translation>
        </message>
    </context>
    <context>
        <name>previewTitle</name>
        <message>
            <source>Print Preview</source>
            <translation>Print Preview</translation>
        </message>
    </context>
    <context>
        <name>paperDrawing</name>
        <message>
            <source>The drawing</source>
            <translation>The drawing</translation>
        </message>
    </context>
    <context>
        <name>paperProgram</name>
        <message>
            <source>The program</source>
            <translation>The program</translation>
        </message>
    </context>
    <context>
        <name>paperBoth</name>
        <message>
            <source>The drawing and the program</source>
            <translation>The drawing and the program</translation>
        </message>
    </context>
    <context>
        <name>paperCropped</name>
        <message>
            <source>The drawing as large as it fits</source>
            <translation>The drawing as large as it fits</translation>
        </message>
    </context>
    <context>
        <name>paperStage</name>
        <message>
            <source>The whole stage</source>
            <translation>The whole stage</translation>
        </message>
    </context>
    <context>
        <name>pdfErr1</name>
        <message>
            <source>Could not save the PDF.</source>
            <translation>Could not save the PDF.</translation>
        </message>
    </context>
    <context>
        <name>exportGif</name>
        <message>
            <source>Export Animation...</source>
            <translation>Export Animation...</translation>
        </message>
    </context>
    <context>
        <name>gifTitle</name>
        <message>
            <source>Export Animation</source>
            <translation>Export Animation</translation>
        </message>
    </context>
    <context>
        <name>filmFull</name>
        <message>
            <source>Full size</source>
            <translation>Full size</translation>
        </message>
    </context>
    <context>
        <name>filmHalf</name>
        <message>
            <source>Half size</source>
            <translation>Half size</translation>
        </message>
    </context>
    <context>
        <name>filmWatched</name>
        <message>
            <source>A picture for every step, as at Slow</source>
            <translation>A picture for every step, as at Slow</translation>
        </message>
    </context>
    <context>
        <name>filmNormal</name>
        <message>
            <source>The run at Normal speed</source>
            <translation>The run at Normal speed</translation>
        </message>
    </context>
    <context>
        <name>gifMaking</name>
        <message>
            <source>Making the animation...</source>
            <translation>Making the animation...</translation>
        </message>
    </context>
    <context>
        <name>gifCut</name>
        <message>
            <source>The program did not end, so the animation stops after %1 pictures.</source>
            <translation>The program did not end, so the animation stops after %1 pictures.</translation>
        </message>
    </context>
    <context>
        <name>gifErr1</name>
        <message>
            <source>Could not save the animation.</source>
            <translation>Could not save the animation.</translation>
        </message>
    </context>
    <context>
        <name>handin</name>
        <message>
            <source>Hand In...</source>
            <translation>Hand In...</translation>
        </message>
    </context>
    <context>
        <name>handinRename</name>
        <message>
            <source>Change My Name...</source>
            <translation>Change My Name...</translation>
        </message>
    </context>
    <context>
        <name>handinTitle</name>
        <message>
            <source>Hand In</source>
            <translation>Hand In</translation>
        </message>
    </context>
    <context>
        <name>handinName</name>
        <message>
            <source>Your name, as your teacher will see it:</source>
            <translation>Your name, as your teacher will see it:</translation>
        </message>
    </context>
    <context>
        <name>handinDone</name>
        <message>
            <source>Your work was handed in:
%1</source>
            <translation>Your work was handed in:
%1</translation>
        </message>
    </context>
    <context>
        <name>handinErr1</name>
        <message>
            <source>Could not hand in your work. Your project is still here: ask your teacher.</source>
            <translation>Could not hand in your work. Your project is still here: ask your teacher.</translation>
        </message>
    </context>
    <context>
        <name>present</name>
        <message>
            <source>Present</source>
            <translation>Present</translation>
        </message>
    </context>
    <context>
        <name>lessonPalette</name>
        <message>
            <source>Palette for This Lesson...</source>
            <translation>Palette for This Lesson...</translation>
        </message>
    </context>
    <context>
        <name>lessonTitle</name>
        <message>
            <source>Palette for This Lesson</source>
            <translation>Palette for This Lesson</translation>
        </message>
    </context>
    <context>
        <name>spokenSample</name>
        <message>
            <source>new %1 turtle</source>
            <translation>new %1 turtle</translation>
        </message>
    </context>
    <context>
        <name>spokenInside</name>
        <message>
            <source>inside of %1</source>
            <translation>inside of %1</translation>
        </message>
    </context>
    <context>
        <name>headingUp</name>
        <message>
            <source>up</source>
            <translation>up</translation>
        </message>
    </context>
    <context>
        <name>headingRight</name>
        <message>
            <source>right</source>
            <translation>right</translation>
        </message>
    </context>
    <context>
        <name>headingDown</name>
        <message>
            <source>down</source>
            <translation>down</translation>
        </message>
    </context>
    <context>
        <name>headingLeft</name>
        <message>
            <source>left</source>
            <translation>left</translation>
        </message>
    </context>
    <context>
        <name>headingDegrees</name>
        <message>
            <source>%1 degrees</source>
            <translation>%1 degrees</translation>
        </message>
    </context>
    <context>
        <name>colour_black</name>
        <message>
            <source>black</source>
            <translation>black</translation>
        </message>
    </context>
    <context>
        <name>colour_blue</name>
        <message>
            <source>blue</source>
            <translation>blue</translation>
        </message>
    </context>
    <context>
        <name>colour_red</name>
        <message>
            <source>red</source>
            <translation>red</translation>
        </message>
    </context>
    <context>
        <name>colour_yellow</name>
        <message>
            <source>yellow</source>
            <translation>yellow</translation>
        </message>
    </context>
    <context>
        <name>colour_green</name>
        <message>
            <source>green</source>
            <translation>green</translation>
        </message>
    </context>
    <context>
        <name>colour_white</name>
        <message>
            <source>white</source>
            <translation>white</translation>
        </message>
    </context>
    <context>
        <name>placePalette</name>
        <message>
            <source>palette: Enter adds one to the program</source>
            <translation>palette: Enter adds one to the program</translation>
        </message>
    </context>
    <context>
        <name>placeProgram</name>
        <message>
            <source>in the program of turtle %1</source>
            <translation>in the program of turtle %1</translation>
        </message>
    </context>
    <context>
        <name>placeModule</name>
        <message>
            <source>in module %1</source>
            <translation>in module %1</translation>
        </message>
    </context>
    <context>
        <name>placeFree</name>
        <message>
            <source>not joined to a program</source>
            <translation>not joined to a program</translation>
        </message>
    </context>
    <context>
        <name>placeBox</name>
        <message>
            <source>inside %1</source>
            <translation>inside %1</translation>
        </message>
    </context>
    <context>
        <name>placeRunning</name>
        <message>
            <source>running</source>
            <translation>running</translation>
        </message>
    </context>
    <context>
        <name>stageName</name>
        <message>
            <source>Stage</source>
            <translation>Stage</translation>
        </message>
    </context>
    <context>
        <name>stageHelp</name>
        <message>
            <source>Tab: palette and programs. Arrows: move along a program. Enter: add, open or start. Delete: throw away.</source>
            <translation>Tab: palette and programs. Arrows: move along a program. Enter: add, open or start. Delete: throw away.</translation>
        </message>
    </context>
    <context>
        <name>messageName</name>
        <message>
            <source>Message</source>
            <translation>Message</translation>
        </message>
    </context>
    <context>
        <name>padNum</name>
        <message>
            <source>Number pad</source>
            <translation>Number pad</translation>
        </message>
    </context>
    <context>
        <name>padNumIf</name>
        <message>
            <source>Condition pad</source>
            <translation>Condition pad</translation>
        </message>
    </context>
    <context>
        <name>padColor</name>
        <message>
            <source>Colour pad</source>
            <translation>Colour pad</translation>
        </message>
    </context>
    <context>
        <name>padModule</name>
        <message>
            <source>Module pad</source>
            <translation>Module pad</translation>
        </message>
    </context>
    <context>
        <name>padHelp</name>
        <message>
            <source>Type digits and + - * / &lt; &gt; =, Backspace, C. Enter: OK. Escape: close.</source>
            <translation>Type digits and + - * / &lt; &gt; =, Backspace, C. Enter: OK. Escape: close.</translation>
        </message>
    </context>
    <context>
        <name>padListHelp</name>
        <message>
            <source>Arrows: choose. Enter: OK. Escape: close.</source>
            <translation>Arrows: choose. Enter: OK. Escape: close.</translation>
        </message>
    </context>
    <context>
        <name>view</name>
        <message>
            <source>View</source>
            <translation>View</translation>
        </message>
    </context>
    <context>
        <name>zoomIn</name>
        <message>
            <source>Zoom in</source>
            <translation>Zoom in</translation>
        </message>
    </context>
    <context>
        <name>zoomOut</name>
        <message>
            <source>Zoom out</source>
            <translation>Zoom out</translation>
        </message>
    </context>
    <context>
        <name>zoomActual</name>
        <message>
            <source>Actual size</source>
            <translation>Actual size</translation>
        </message>
    </context>
    <context>
        <name>highContrast</name>
        <message>
            <source>High contrast</source>
            <translation>High contrast</translation>
        </message>
    </context>
    <context>
        <name>aboutNetwork</name>
        <message>
            <source>At start-up Plovix asks its web site whether a newer version exists, sending only its own version number. Nothing else is ever sent. To switch this off: update_check=false in Plovix.conf, PLOVIX_NO_UPDATE_CHECK=1, or --no-update-check.</source>
            <translation>At start-up Plovix asks its web site whether a newer version exists, sending only its own version number. Nothing else is ever sent. To switch this off: update_check=false in Plovix.conf, PLOVIX_NO_UPDATE_CHECK=1, or --no-update-check.</translation>
        </message>
    </context>
    <context>
        <name>tile:back</name>
        <message>
            <source>backward</source>
            <translation>backward</translation>
        </message>
    </context>
    <context>
        <name>tile:call</name>
        <message>
            <source>call module</source>
            <translation>call module</translation>
        </message>
    </context>
    <context>
        <name>tile:clear</name>
        <message>
            <source>clear</source>
            <translation>clear</translation>
        </message>
    </context>
    <context>
        <name>tile:forever</name>
        <message>
            <source>forever</source>
            <translation>forever</translation>
        </message>
    </context>
    <context>
        <name>tile:gomark</name>
        <message>
            <source>return to mark</source>
            <translation>return to mark</translation>
        </message>
    </context>
    <context>
        <name>tile:gotomark</name>
        <message>
            <source>return to mark</source>
            <translation>return to mark</translation>
        </message>
    </context>
    <context>
        <name>tile:gotostart</name>
        <message>
            <source>go to start</source>
            <translation>go to start</translation>
        </message>
    </context>
    <context>
        <name>tile:if</name>
        <message>
            <source>if</source>
            <translation>if</translation>
        </message>
    </context>
    <context>
        <name>tile:if:unit</name>
        <message>
            <source>then</source>
            <translation>then</translation>
        </message>
    </context>
    <context>
        <name>tile:left</name>
        <message>
            <source>left</source>
            <translation>left</translation>
        </message>
    </context>
    <context>
        <name>tile:left:unit</name>
        <message>
            <source>degrees</source>
            <translation>degrees</translation>
        </message>
    </context>
    <context>
        <name>tile:mark</name>
        <message>
            <source>mark</source>
            <translation>mark</translation>
        </message>
    </context>
    <context>
        <name>tile:module</name>
        <message>
            <source>module</source>
            <translation>module</translation>
        </message>
    </context>
    <context>
        <name>tile:move</name>
        <message>
            <source>forward</source>
            <translation>forward</translation>
        </message>
    </context>
    <context>
        <name>tile:pendown</name>
        <message>
            <source>pen color</source>
            <translation>pen color</translation>
        </message>
    </context>
    <context>
        <name>tile:penup</name>
        <message>
            <source>pen up</source>
            <translation>pen up</translation>
        </message>
    </context>
    <context>
        <name>tile:repeat</name>
        <message>
            <source>repeat</source>
            <translation>repeat</translation>
        </message>
    </context>
    <context>
        <name>tile:repeat:unit</name>
        <message>
            <source>times</source>
            <translation>times</translation>
        </message>
    </context>
    <context>
        <name>tile:reset</name>
        <message>
            <source>reset</source>
            <translation>reset</translation>
        </message>
    </context>
    <context>
        <name>tile:right</name>
        <message>
            <source>right</source>
            <translation>right</translation>
        </message>
    </context>
    <context>
        <name>tile:right:unit</name>
        <message>
            <source>degrees</source>
            <translation>degrees</translation>
        </message>
    </context>
    <context>
        <name>tile:stamp</name>
        <message>
            <source>stamp</source>
            <translation>stamp</translation>
        </message>
    </context>
    <context>
        <name>tile:start</name>
        <message>
            <source>code</source>
            <translation>code</translation>
        </message>
    </context>
</TS>
