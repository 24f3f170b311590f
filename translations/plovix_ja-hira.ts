<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja-hira" sourcelanguage="en">
    <context>
        <name>web</name>
        <message>
            <source>The latest version is released. Please download from this website.</source>
            <translation>あたらしい バージョンが でました。Webサイトから ダウンロードして ください。</translation>
        </message>
    </context>
    <context>
        <name>web1</name>
        <message>
            <source>Current version:</source>
            <translation>いまの バージョン:</translation>
        </message>
    </context>
    <context>
        <name>web2</name>
        <message>
            <source>Latest version:</source>
            <translation>いちばん あたらしい バージョン:</translation>
        </message>
    </context>
    <context>
        <name>webnew</name>
        <message>
            <source>This is a beta version.</source>
            <translation>これは まだ ためしの ベータばんです。</translation>
        </message>
    </context>
    <context>
        <name>webnew1</name>
        <message>
            <source>Beta version:</source>
            <translation>この バージョン:</translation>
        </message>
    </context>
    <context>
        <name>webnew2</name>
        <message>
            <source>Latest version:</source>
            <translation>いちばん あたらしい バージョン:</translation>
        </message>
    </context>
    <context>
        <name>newsheet</name>
        <message>
            <source>New Project</source>
            <translation>あたらしい さくひん</translation>
        </message>
    </context>
    <context>
        <name>openfile</name>
        <message>
            <source>Open...</source>
            <translation>ファイルを ひらく</translation>
        </message>
    </context>
    <context>
        <name>save</name>
        <message>
            <source>Save</source>
            <translation>ほぞん</translation>
        </message>
    </context>
    <context>
        <name>saveas</name>
        <message>
            <source>Save as</source>
            <translation>なまえを つけて ほぞん</translation>
        </message>
    </context>
    <context>
        <name>exportDrawing</name>
        <message>
            <source>Export drawing...</source>
            <translation>えを かきだす...</translation>
        </message>
    </context>
    <context>
        <name>exit</name>
        <message>
            <source>Quit Plovix</source>
            <translation>Plovixを おわる</translation>
        </message>
    </context>
    <context>
        <name>exitConf</name>
        <message>
            <source>Quit Plovix?</source>
            <translation>Plovixを おわりますか？</translation>
        </message>
    </context>
    <context>
        <name>aboutPlovix</name>
        <message>
            <source>About Plovix</source>
            <translation>Plovixに ついて</translation>
        </message>
    </context>
    <context>
        <name>file</name>
        <message>
            <source>File</source>
            <translation>ファイル</translation>
        </message>
    </context>
    <context>
        <name>sendfeedback</name>
        <message>
            <source>Send Feedback</source>
            <translation>フィードバックを おくる</translation>
        </message>
    </context>
    <context>
        <name>openwebsite</name>
        <message>
            <source>Open Website</source>
            <translation>Webサイトを ひらく</translation>
        </message>
    </context>
    <context>
        <name>aboutSoftware</name>
        <message>
            <source>About Plovix</source>
            <translation>Plovixに ついて</translation>
        </message>
    </context>
    <context>
        <name>help</name>
        <message>
            <source>Help</source>
            <translation>ヘルプ</translation>
        </message>
    </context>
    <context>
        <name>saveConf</name>
        <message>
            <source>Save this project?</source>
            <translation>この さくひんを ほぞんしますか？</translation>
        </message>
    </context>
    <context>
        <name>open</name>
        <message>
            <source>Open</source>
            <translation>ひらく</translation>
        </message>
    </context>
    <context>
        <name>cantOpen</name>
        <message>
            <source>Cannot open this file.</source>
            <translation>この ファイルは ひらけません</translation>
        </message>
    </context>
    <context>
        <name>cantOpenOld</name>
        <message>
            <source>This file cannot be opened because it uses an old or unsupported format.

Please use a .plvx file saved with the latest version.</source>
            <translation>この ファイルは ふるい けいしきか、つかえない けいしきなので、ひらけません。

あたらしい バージョンで ほぞんした .plvx ファイルを つかって ください。</translation>
        </message>
    </context>
    <context>
        <name>legacyOpenWarn</name>
        <message>
            <source>This file is in an older format (.plvs).
Opening files from unknown creators may affect your system.

Do you want to open it?
It will be converted and saved in a safer new format (.plvx).</source>
            <translation>この ファイルは ふるい けいしき（.plvs）です。
だれが つくったか わからない ファイルを ひらくと、コンピュータに わるい ことが おきるかも しれません。

ひらいても いいですか？
より あんぜんな あたらしい けいしき（.plvx）に かえて ほぞんします。</translation>
        </message>
    </context>
    <context>
        <name>cantOpenLegacy</name>
        <message>
            <source>This file could not be opened.
Please make sure it is a trusted older file.</source>
            <translation>この ファイルを ひらけませんでした。
しんじられる ふるい けいしきの ファイルか たしかめて ください。</translation>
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

Plovixチームが つくりました。
こどものための タートルグラフィックス。
https://www.plovix.org/

</translation>
        </message>
    </context>
    <context>
        <name>screenshot</name>
        <message>
            <source>Screenshot</source>
            <translation>スクリーンショット</translation>
        </message>
    </context>
    <context>
        <name>scriptOn</name>
        <message>
            <source>Menu</source>
            <translation>メニュー</translation>
        </message>
    </context>
    <context>
        <name>scriptOff</name>
        <message>
            <source>Menu OFF</source>
            <translation>メニュー OFF</translation>
        </message>
    </context>
    <context>
        <name>paraOn</name>
        <message>
            <source>Parameter</source>
            <translation>パラメータ</translation>
        </message>
    </context>
    <context>
        <name>paraOff</name>
        <message>
            <source>Parameter OFF</source>
            <translation>パラメータ OFF</translation>
        </message>
    </context>
    <context>
        <name>gridOn</name>
        <message>
            <source>Grid</source>
            <translation>グリッド</translation>
        </message>
    </context>
    <context>
        <name>gridOff</name>
        <message>
            <source>Grid OFF</source>
            <translation>グリッド OFF</translation>
        </message>
    </context>
    <context>
        <name>clearAll</name>
        <message>
            <source>Clear All</source>
            <translation>すべて クリア</translation>
        </message>
    </context>
    <context>
        <name>startAll</name>
        <message>
            <source>Start All</source>
            <translation>すべて じっこう</translation>
        </message>
    </context>
    <context>
        <name>stopAll</name>
        <message>
            <source>Stop All</source>
            <translation>すべて ストップ</translation>
        </message>
    </context>
    <context>
        <name>trashErr1</name>
        <message>
            <source>This turtle is in use.
Please remove the commands first.</source>
            <translation>この タートルは つかわれて います。
まず めいれいの ブロックを けして ください。</translation>
        </message>
    </context>
    <context>
        <name>trashErr2</name>
        <message>
            <source>This code block is in use.
Please remove the commands first.</source>
            <translation>この コードは つかわれて います。
まず めいれいの ブロックを けして ください。</translation>
        </message>
    </context>
    <context>
        <name>moduleErr1</name>
        <message>
            <source>This module does not have any commands.</source>
            <translation>「モジュール」に めいれいが ありません。</translation>
        </message>
    </context>
    <context>
        <name>moduleErr2</name>
        <message>
            <source>This module is in use.
Please remove the &quot;call module&quot; first.</source>
            <translation>この モジュールは つかわれて います。
まず「モジュールを つかう」ブロックを けして ください。</translation>
        </message>
    </context>
    <context>
        <name>repeatErr1</name>
        <message>
            <source>&quot;Repeat&quot; does not have any commands.</source>
            <translation>「くりかえし」に めいれいが ありません。</translation>
        </message>
    </context>
    <context>
        <name>ifErr1</name>
        <message>
            <source>&quot;If&quot; does not have any commands.</source>
            <translation>「もし」に めいれいが ありません。</translation>
        </message>
    </context>
    <context>
        <name>turtleErr1</name>
        <message>
            <source>Up to 5 Turtles can be used.</source>
            <translation>ステージで つかえる タートルは ５ひき までです。</translation>
        </message>
    </context>
    <context>
        <name>turtleErr2</name>
        <message>
            <source>Please put turtle on the stage. </source>
            <translation>タートルは ステージに おいて ください。</translation>
        </message>
    </context>
    <context>
        <name>paraErr1</name>
        <message>
            <source>This parameter cannot be used here.</source>
            <translation>ここでは つかえない パラメータです。</translation>
        </message>
    </context>
    <context>
        <name>japanese</name>
        <message>
            <source>日本語  </source>
            <translation>にほんご  </translation>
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
            <translation>にほんご（ひらがな）</translation>
        </message>
    </context>
    <context>
        <name>languageMenu</name>
        <message>
            <source>Language</source>
            <translation>ことば</translation>
        </message>
    </context>
    <context>
        <name>callErr1</name>
        <message>
            <source>Too many modules are running inside each other.
Does a module use itself without end?</source>
            <translation>モジュールの なかで モジュールを つかいすぎて います。
「モジュール」が じぶんを ずっと つかって いませんか？</translation>
        </message>
    </context>
    <context>
        <name>imageErr1</name>
        <message>
            <source>Could not save the picture.</source>
            <translation>えを ほぞん できませんでした。</translation>
        </message>
    </context>
    <context>
        <name>saveErr1</name>
        <message>
            <source>Could not save the file.</source>
            <translation>ファイルを ほぞん できませんでした。</translation>
        </message>
    </context>
    <context>
        <name>keyClear</name>
        <message>
            <source>clear</source>
            <translation>クリア</translation>
        </message>
    </context>
    <context>
        <name>keyDivide</name>
        <message>
            <source>divided by</source>
            <translation>わる</translation>
        </message>
    </context>
    <context>
        <name>keyTimes</name>
        <message>
            <source>times</source>
            <translation>かける</translation>
        </message>
    </context>
    <context>
        <name>keyMinus</name>
        <message>
            <source>minus</source>
            <translation>ひく</translation>
        </message>
    </context>
    <context>
        <name>keyPlus</name>
        <message>
            <source>plus</source>
            <translation>たす</translation>
        </message>
    </context>
    <context>
        <name>keyLess</name>
        <message>
            <source>less than</source>
            <translation>より ちいさい</translation>
        </message>
    </context>
    <context>
        <name>keyGreater</name>
        <message>
            <source>greater than</source>
            <translation>より おおきい</translation>
        </message>
    </context>
    <context>
        <name>keyEquals</name>
        <message>
            <source>equals</source>
            <translation>おなじ</translation>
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
            <translation>ほかの へんすう</translation>
        </message>
    </context>
    <context>
        <name>keyVariable</name>
        <message>
            <source>variable %1</source>
            <translation>へんすう %1</translation>
        </message>
    </context>
    <context>
        <name>padValue</name>
        <message>
            <source>value</source>
            <translation>あたい</translation>
        </message>
    </context>
    <context>
        <name>spokenRunError</name>
        <message>
            <source>turtle %1: %2</source>
            <translation>タートル %1：%2</translation>
        </message>
    </context>
    <context>
        <name>typeProjects</name>
        <message>
            <source>Plovix files</source>
            <translation>Plovixの ファイル</translation>
        </message>
    </context>
    <context>
        <name>typeAll</name>
        <message>
            <source>All Files</source>
            <translation>すべての ファイル</translation>
        </message>
    </context>
    <context>
        <name>typePngLarge</name>
        <message>
            <source>PNG (4 × size)</source>
            <translation>PNG（4ばいの おおきさ）</translation>
        </message>
    </context>
    <context>
        <name>cantOpenDamaged</name>
        <message>
            <source>This file is damaged or is not a Plovix project.
If you have another copy of your work, open that one.</source>
            <translation>この ファイルは こわれて いるか、Plovixの さくひんでは ありません。
ほかに さくひんの コピーが あれば、そちらを ひらいて ください。</translation>
        </message>
    </context>
    <context>
        <name>cantOpenRead</name>
        <message>
            <source>Plovix cannot read this file.
It may have been moved, or you may not be allowed to open it.</source>
            <translation>この ファイルを よみこめません。
ファイルが うごかされたか、ひらく ことが ゆるされて いないかも しれません。</translation>
        </message>
    </context>
    <context>
        <name>cantOpenLarge</name>
        <message>
            <source>This file is far too large to be a Plovix project.</source>
            <translation>この ファイルは おおきすぎます。Plovixの さくひんでは ありません。</translation>
        </message>
    </context>
    <context>
        <name>exportTitle</name>
        <message>
            <source>Export drawing</source>
            <translation>えを かきだす</translation>
        </message>
    </context>
    <context>
        <name>openRecent</name>
        <message>
            <source>Open Recent</source>
            <translation>さいきんの さくひん</translation>
        </message>
    </context>
    <context>
        <name>clearRecent</name>
        <message>
            <source>Clear list</source>
            <translation>リストを けす</translation>
        </message>
    </context>
    <context>
        <name>missing</name>
        <message>
            <source>(missing)</source>
            <translation>（みつかりません）</translation>
        </message>
    </context>
    <context>
        <name>restore</name>
        <message>
            <source>Restore</source>
            <translation>さくひんを もどす</translation>
        </message>
    </context>
    <context>
        <name>restoreConf</name>
        <message>
            <source>Plovix closed before this work was saved. Restore it?</source>
            <translation>Plovixは、この さくひんを ほぞんする まえに おわって しまいました。もどしますか？</translation>
        </message>
    </context>
    <context>
        <name>unsavedProject</name>
        <message>
            <source>an unsaved project</source>
            <translation>ほぞんして いない さくひん</translation>
        </message>
    </context>
    <context>
        <name>restoreErr1</name>
        <message>
            <source>A recovery copy could not be read. It is kept in:</source>
            <translation>もどせない さくひんが ありました。ここに のこして あります:</translation>
        </message>
    </context>
    <context>
        <name>restoreErr2</name>
        <message>
            <source>Plovix stopped while it was restoring this work. It is kept in:</source>
            <translation>この さくひんを もどす とちゅうで Plovixが とまって しまいました。ここに のこして あります:</translation>
        </message>
    </context>
    <context>
        <name>recoveryTitle</name>
        <message>
            <source>Recovery copies</source>
            <translation>さくひんの ひかえ</translation>
        </message>
    </context>
    <context>
        <name>recoveryErr1</name>
        <message>
            <source>Plovix cannot keep a recovery copy of this work, so it could be lost if Plovix stops.
Please save your work often.</source>
            <translation>Plovixは この さくひんの ひかえを のこせません。Plovixが とまると、さくひんが なくなるかも しれません。
こまめに ほぞんして ください。</translation>
        </message>
    </context>
    <context>
        <name>edit</name>
        <message>
            <source>Edit</source>
            <translation>へんしゅう</translation>
        </message>
    </context>
    <context>
        <name>undo</name>
        <message>
            <source>Undo</source>
            <translation>もとに もどす</translation>
        </message>
    </context>
    <context>
        <name>redo</name>
        <message>
            <source>Redo</source>
            <translation>やりなおす</translation>
        </message>
    </context>
    <context>
        <name>undoStep</name>
        <message>
            <source>Undo: %1</source>
            <translation>もとに もどす：%1</translation>
        </message>
    </context>
    <context>
        <name>redoStep</name>
        <message>
            <source>Redo: %1</source>
            <translation>やりなおす：%1</translation>
        </message>
    </context>
    <context>
        <name>stepDrop</name>
        <message>
            <source>drop %1</source>
            <translation>%1を おく</translation>
        </message>
    </context>
    <context>
        <name>stepMove</name>
        <message>
            <source>move %1</source>
            <translation>%1を うごかす</translation>
        </message>
    </context>
    <context>
        <name>stepTrash</name>
        <message>
            <source>throw away %1</source>
            <translation>%1を すてる</translation>
        </message>
    </context>
    <context>
        <name>stepChange</name>
        <message>
            <source>change %1</source>
            <translation>%1を かえる</translation>
        </message>
    </context>
    <context>
        <name>stepAddParameter</name>
        <message>
            <source>add a parameter</source>
            <translation>パラメータを ふやす</translation>
        </message>
    </context>
    <context>
        <name>stepRemoveParameter</name>
        <message>
            <source>remove a parameter</source>
            <translation>パラメータを へらす</translation>
        </message>
    </context>
    <context>
        <name>stepNewTurtle</name>
        <message>
            <source>new turtle</source>
            <translation>タートルを だす</translation>
        </message>
    </context>
    <context>
        <name>stepMoveTurtle</name>
        <message>
            <source>move turtle</source>
            <translation>タートルを うごかす</translation>
        </message>
    </context>
    <context>
        <name>stepTrashTurtle</name>
        <message>
            <source>throw away turtle</source>
            <translation>タートルを すてる</translation>
        </message>
    </context>
    <context>
        <name>stepClear</name>
        <message>
            <source>clear</source>
            <translation>クリア</translation>
        </message>
    </context>
    <context>
        <name>run</name>
        <message>
            <source>Run</source>
            <translation>じっこう</translation>
        </message>
    </context>
    <context>
        <name>pause</name>
        <message>
            <source>Pause</source>
            <translation>いちじ ていし</translation>
        </message>
    </context>
    <context>
        <name>resume</name>
        <message>
            <source>Resume</source>
            <translation>さいかい</translation>
        </message>
    </context>
    <context>
        <name>speed</name>
        <message>
            <source>Speed</source>
            <translation>はやさ</translation>
        </message>
    </context>
    <context>
        <name>speedFastest</name>
        <message>
            <source>Fastest</source>
            <translation>いちばん はやい</translation>
        </message>
    </context>
    <context>
        <name>speedNormal</name>
        <message>
            <source>Normal</source>
            <translation>ふつう</translation>
        </message>
    </context>
    <context>
        <name>speedSlow</name>
        <message>
            <source>Slow</source>
            <translation>ゆっくり</translation>
        </message>
    </context>
    <context>
        <name>speedSlowest</name>
        <message>
            <source>Slowest</source>
            <translation>いちばん ゆっくり</translation>
        </message>
    </context>
    <context>
        <name>helpTitle</name>
        <message>
            <source>Plovix Help</source>
            <translation>Plovixヘルプ</translation>
        </message>
    </context>
    <context>
        <name>plovixHelp</name>
        <message>
            <source>Plovix Help</source>
            <translation>Plovixヘルプ</translation>
        </message>
    </context>
    <context>
        <name>examples</name>
        <message>
            <source>Examples</source>
            <translation>サンプル</translation>
        </message>
    </context>
    <context>
        <name>exampleSquare</name>
        <message>
            <source>A square</source>
            <translation>しかく</translation>
        </message>
    </context>
    <context>
        <name>exampleStar</name>
        <message>
            <source>A star</source>
            <translation>ほし</translation>
        </message>
    </context>
    <context>
        <name>exampleSpiral</name>
        <message>
            <source>A spiral</source>
            <translation>うずまき</translation>
        </message>
    </context>
    <context>
        <name>exampleFlower</name>
        <message>
            <source>A flower of modules</source>
            <translation>モジュールの はな</translation>
        </message>
    </context>
    <context>
        <name>exampleIf</name>
        <message>
            <source>An if in a repeat</source>
            <translation>くりかえしの なかの もし</translation>
        </message>
    </context>
    <context>
        <name>exampleStamps</name>
        <message>
            <source>Stamps in colours</source>
            <translation>いろいろな いろの スタンプ</translation>
        </message>
    </context>
    <context>
        <name>exampleThree</name>
        <message>
            <source>Three turtles</source>
            <translation>3びきの タートル</translation>
        </message>
    </context>
    <context>
        <name>exampleTree</name>
        <message>
            <source>A tree that grows itself</source>
            <translation>じぶんを つかって そだつ き</translation>
        </message>
    </context>
    <context>
        <name>helpButton</name>
        <message>
            <source>Help</source>
            <translation>ヘルプ</translation>
        </message>
    </context>
    <context>
        <name>tipSave</name>
        <message>
            <source>Save the project</source>
            <translation>プロジェクトを ほぞんします</translation>
        </message>
    </context>
    <context>
        <name>tipScreenshot</name>
        <message>
            <source>Save a picture of the stage</source>
            <translation>ステージの えを ほぞんします</translation>
        </message>
    </context>
    <context>
        <name>tipScript</name>
        <message>
            <source>Hide or show the palette and the tiles</source>
            <translation>パレットと タイルを かくす・だす</translation>
        </message>
    </context>
    <context>
        <name>tipPara</name>
        <message>
            <source>Show or hide the loop variables, the parameters and the if tile</source>
            <translation>ループへんすう、パラメータ、もしの タイルを だす・かくす</translation>
        </message>
    </context>
    <context>
        <name>tipGrid</name>
        <message>
            <source>Show or hide the grid</source>
            <translation>グリッドを だす・かくす</translation>
        </message>
    </context>
    <context>
        <name>tipClearAll</name>
        <message>
            <source>Clear every turtle's drawing</source>
            <translation>すべての タートルの えを けします</translation>
        </message>
    </context>
    <context>
        <name>tipStartAll</name>
        <message>
            <source>Start every turtle, or stop them all</source>
            <translation>すべての タートルを じっこう、または すべて ストップします</translation>
        </message>
    </context>
    <context>
        <name>tipLanguage</name>
        <message>
            <source>Switch the language</source>
            <translation>ことばを かえます</translation>
        </message>
    </context>
    <context>
        <name>tipHelp</name>
        <message>
            <source>Open Plovix Help (F1)</source>
            <translation>Plovixヘルプを ひらきます（F1）</translation>
        </message>
    </context>
    <context>
        <name>tipStartTurtle</name>
        <message>
            <source>Start this turtle, or stop it</source>
            <translation>この タートルを じっこう、または ストップします</translation>
        </message>
    </context>
    <context>
        <name>tipStep</name>
        <message>
            <source>One step of this turtle</source>
            <translation>この タートルを 1ステップだけ うごかします</translation>
        </message>
    </context>
    <context>
        <name>tipClearTurtle</name>
        <message>
            <source>Clear this turtle's drawing</source>
            <translation>この タートルの えを けします</translation>
        </message>
    </context>
    <context>
        <name>spokenTurtle</name>
        <message>
            <source>turtle %1, %2, at %3, %4, heading %5</source>
            <translation>タートル %1、%2、%3, %4、%5</translation>
        </message>
    </context>
    <context>
        <name>spokenStart</name>
        <message>
            <source>code of turtle %1</source>
            <translation>タートル %1 の コード</translation>
        </message>
    </context>
    <context>
        <name>spokenLoop</name>
        <message>
            <source>%1, loop variable %2</source>
            <translation>%1、ループへんすう %2</translation>
        </message>
    </context>
    <context>
        <name>spokenCall</name>
        <message>
            <source>%1 with %2</source>
            <translation>%1（%2）</translation>
        </message>
    </context>
    <context>
        <name>spokenModule</name>
        <message>
            <source>%1 with parameters %2</source>
            <translation>%1（パラメータ %2）</translation>
        </message>
    </context>
    <context>
        <name>spokenList</name>
        <message>
            <source>, </source>
            <translation>、</translation>
        </message>
    </context>
    <context>
        <name>printUntitled</name>
        <message>
            <source>Untitled</source>
            <translation>なまえなし</translation>
        </message>
    </context>
    <context>
        <name>printModule</name>
        <message>
            <source>module %1</source>
            <translation>モジュール %1</translation>
        </message>
    </context>
    <context>
        <name>printLoose</name>
        <message>
            <source>tiles not joined to a program</source>
            <translation>プログラムに つながって いない タイル</translation>
        </message>
    </context>
    <context>
        <name>printContinued</name>
        <message>
            <source>(continued)</source>
            <translation>（つづき）</translation>
        </message>
    </context>
    <context>
        <name>printNone</name>
        <message>
            <source>No printer is set up on this computer. In the next window you can still save the pages as a PDF file.</source>
            <translation>この コンピューターには、つかえる プリンターが ありません。つぎの がめんで、PDFファイルとして ほぞんする ことは できます。</translation>
        </message>
    </context>
    <context>
        <name>exportPdf</name>
        <message>
            <source>Export as PDF...</source>
            <translation>PDFに かきだす...</translation>
        </message>
    </context>
    <context>
        <name>printMenu</name>
        <message>
            <source>Print...</source>
            <translation>いんさつ...</translation>
        </message>
    </context>
    <context>
        <name>printPreview</name>
        <message>
            <source>Print Preview...</source>
            <translation>いんさつプレビュー...</translation>
        </message>
    </context>
    <context>
        <name>exportPdfTitle</name>
        <message>
            <source>Export as PDF</source>
            <translation>PDFに かきだす</translation>
        </message>
    </context>
    <context>
        <name>printTitle</name>
        <message>
            <source>Print</source>
            <translation>いんさつ</translation>
        </message>
    </context>
    <context>
        <name>previewTitle</name>
        <message>
            <source>Print Preview</source>
            <translation>いんさつプレビュー</translation>
        </message>
    </context>
    <context>
        <name>paperDrawing</name>
        <message>
            <source>The drawing</source>
            <translation>え</translation>
        </message>
    </context>
    <context>
        <name>paperProgram</name>
        <message>
            <source>The program</source>
            <translation>プログラム</translation>
        </message>
    </context>
    <context>
        <name>paperBoth</name>
        <message>
            <source>The drawing and the program</source>
            <translation>えと プログラム</translation>
        </message>
    </context>
    <context>
        <name>paperCropped</name>
        <message>
            <source>The drawing as large as it fits</source>
            <translation>えを いっぱいに おおきく</translation>
        </message>
    </context>
    <context>
        <name>paperStage</name>
        <message>
            <source>The whole stage</source>
            <translation>ステージ ぜんたい</translation>
        </message>
    </context>
    <context>
        <name>pdfErr1</name>
        <message>
            <source>Could not save the PDF.</source>
            <translation>PDFを ほぞん できませんでした。</translation>
        </message>
    </context>
    <context>
        <name>exportGif</name>
        <message>
            <source>Export Animation...</source>
            <translation>アニメーションを かきだす...</translation>
        </message>
    </context>
    <context>
        <name>gifTitle</name>
        <message>
            <source>Export Animation</source>
            <translation>アニメーションを かきだす</translation>
        </message>
    </context>
    <context>
        <name>filmFull</name>
        <message>
            <source>Full size</source>
            <translation>そのままの おおきさ</translation>
        </message>
    </context>
    <context>
        <name>filmHalf</name>
        <message>
            <source>Half size</source>
            <translation>はんぶんの おおきさ</translation>
        </message>
    </context>
    <context>
        <name>filmWatched</name>
        <message>
            <source>A picture for every step, as at Slow</source>
            <translation>1ぽ ごとに 1まい（「ゆっくり」の ように）</translation>
        </message>
    </context>
    <context>
        <name>filmNormal</name>
        <message>
            <source>The run at Normal speed</source>
            <translation>「ふつう」の はやさで</translation>
        </message>
    </context>
    <context>
        <name>gifMaking</name>
        <message>
            <source>Making the animation...</source>
            <translation>アニメーションを つくって います...</translation>
        </message>
    </context>
    <context>
        <name>gifCut</name>
        <message>
            <source>The program did not end, so the animation stops after %1 pictures.</source>
            <translation>プログラムが おわらなかったので、アニメーションは %1まいで とめました。</translation>
        </message>
    </context>
    <context>
        <name>gifErr1</name>
        <message>
            <source>Could not save the animation.</source>
            <translation>アニメーションを ほぞん できませんでした。</translation>
        </message>
    </context>
    <context>
        <name>handin</name>
        <message>
            <source>Hand In...</source>
            <translation>せんせいに だす...</translation>
        </message>
    </context>
    <context>
        <name>handinRename</name>
        <message>
            <source>Change My Name...</source>
            <translation>なまえを かえる...</translation>
        </message>
    </context>
    <context>
        <name>handinTitle</name>
        <message>
            <source>Hand In</source>
            <translation>せんせいに だす</translation>
        </message>
    </context>
    <context>
        <name>handinName</name>
        <message>
            <source>Your name, as your teacher will see it:</source>
            <translation>せんせいに みせる なまえを かいて ください：</translation>
        </message>
    </context>
    <context>
        <name>handinDone</name>
        <message>
            <source>Your work was handed in:
%1</source>
            <translation>さくひんを せんせいに だしました：
%1</translation>
        </message>
    </context>
    <context>
        <name>handinErr1</name>
        <message>
            <source>Could not hand in your work. Your project is still here: ask your teacher.</source>
            <translation>だせませんでした。さくひんは ここに のこって います。せんせいに きいて ください。</translation>
        </message>
    </context>
    <context>
        <name>present</name>
        <message>
            <source>Present</source>
            <translation>はっぴょうする</translation>
        </message>
    </context>
    <context>
        <name>lessonPalette</name>
        <message>
            <source>Palette for This Lesson...</source>
            <translation>この じゅぎょうの パレット...</translation>
        </message>
    </context>
    <context>
        <name>lessonTitle</name>
        <message>
            <source>Palette for This Lesson</source>
            <translation>この じゅぎょうの パレット</translation>
        </message>
    </context>
    <context>
        <name>spokenSample</name>
        <message>
            <source>new %1 turtle</source>
            <translation>あたらしい %1の タートル</translation>
        </message>
    </context>
    <context>
        <name>spokenInside</name>
        <message>
            <source>inside of %1</source>
            <translation>%1の なか</translation>
        </message>
    </context>
    <context>
        <name>headingUp</name>
        <message>
            <source>up</source>
            <translation>うえむき</translation>
        </message>
    </context>
    <context>
        <name>headingRight</name>
        <message>
            <source>right</source>
            <translation>みぎむき</translation>
        </message>
    </context>
    <context>
        <name>headingDown</name>
        <message>
            <source>down</source>
            <translation>したむき</translation>
        </message>
    </context>
    <context>
        <name>headingLeft</name>
        <message>
            <source>left</source>
            <translation>ひだりむき</translation>
        </message>
    </context>
    <context>
        <name>headingDegrees</name>
        <message>
            <source>%1 degrees</source>
            <translation>%1どの むき</translation>
        </message>
    </context>
    <context>
        <name>colour_black</name>
        <message>
            <source>black</source>
            <translation>くろ</translation>
        </message>
    </context>
    <context>
        <name>colour_blue</name>
        <message>
            <source>blue</source>
            <translation>あお</translation>
        </message>
    </context>
    <context>
        <name>colour_red</name>
        <message>
            <source>red</source>
            <translation>あか</translation>
        </message>
    </context>
    <context>
        <name>colour_yellow</name>
        <message>
            <source>yellow</source>
            <translation>きいろ</translation>
        </message>
    </context>
    <context>
        <name>colour_green</name>
        <message>
            <source>green</source>
            <translation>みどり</translation>
        </message>
    </context>
    <context>
        <name>colour_white</name>
        <message>
            <source>white</source>
            <translation>しろ</translation>
        </message>
    </context>
    <context>
        <name>placePalette</name>
        <message>
            <source>palette: Enter adds one to the program</source>
            <translation>パレット：Enterで プログラムに つけたします</translation>
        </message>
    </context>
    <context>
        <name>placeProgram</name>
        <message>
            <source>in the program of turtle %1</source>
            <translation>タートル %1 の プログラム</translation>
        </message>
    </context>
    <context>
        <name>placeModule</name>
        <message>
            <source>in module %1</source>
            <translation>モジュール %1 の なか</translation>
        </message>
    </context>
    <context>
        <name>placeFree</name>
        <message>
            <source>not joined to a program</source>
            <translation>どの プログラムにも つながって いません</translation>
        </message>
    </context>
    <context>
        <name>placeBox</name>
        <message>
            <source>inside %1</source>
            <translation>%1の なか</translation>
        </message>
    </context>
    <context>
        <name>placeRunning</name>
        <message>
            <source>running</source>
            <translation>じっこうちゅう</translation>
        </message>
    </context>
    <context>
        <name>stageName</name>
        <message>
            <source>Stage</source>
            <translation>ステージ</translation>
        </message>
    </context>
    <context>
        <name>stageHelp</name>
        <message>
            <source>Tab: palette and programs. Arrows: move along a program. Enter: add, open or start. Delete: throw away.</source>
            <translation>Tab：パレットと プログラム。やじるし：プログラムの なかを うごく。Enter：つけたす、ひらく、じっこう。Delete：すてる。</translation>
        </message>
    </context>
    <context>
        <name>messageName</name>
        <message>
            <source>Message</source>
            <translation>メッセージ</translation>
        </message>
    </context>
    <context>
        <name>padNum</name>
        <message>
            <source>Number pad</source>
            <translation>すうじの パッド</translation>
        </message>
    </context>
    <context>
        <name>padNumIf</name>
        <message>
            <source>Condition pad</source>
            <translation>じょうけんの パッド</translation>
        </message>
    </context>
    <context>
        <name>padColor</name>
        <message>
            <source>Colour pad</source>
            <translation>いろの パッド</translation>
        </message>
    </context>
    <context>
        <name>padModule</name>
        <message>
            <source>Module pad</source>
            <translation>モジュールの パッド</translation>
        </message>
    </context>
    <context>
        <name>padHelp</name>
        <message>
            <source>Type digits and + - * / &lt; &gt; =, Backspace, C. Enter: OK. Escape: close.</source>
            <translation>すうじと + - * / &lt; &gt; =、Backspace、C を うてます。Enter：OK。Escape：とじる。</translation>
        </message>
    </context>
    <context>
        <name>padListHelp</name>
        <message>
            <source>Arrows: choose. Enter: OK. Escape: close.</source>
            <translation>やじるし：えらぶ。Enter：OK。Escape：とじる。</translation>
        </message>
    </context>
    <context>
        <name>view</name>
        <message>
            <source>View</source>
            <translation>ひょうじ</translation>
        </message>
    </context>
    <context>
        <name>zoomIn</name>
        <message>
            <source>Zoom in</source>
            <translation>おおきく</translation>
        </message>
    </context>
    <context>
        <name>zoomOut</name>
        <message>
            <source>Zoom out</source>
            <translation>ちいさく</translation>
        </message>
    </context>
    <context>
        <name>zoomActual</name>
        <message>
            <source>Actual size</source>
            <translation>もとの おおきさ</translation>
        </message>
    </context>
    <context>
        <name>highContrast</name>
        <message>
            <source>High contrast</source>
            <translation>ハイコントラスト</translation>
        </message>
    </context>
    <context>
        <name>aboutNetwork</name>
        <message>
            <source>At start-up Plovix asks its web site whether a newer version exists, sending only its own version number. Nothing else is ever sent. To switch this off: update_check=false in Plovix.conf, PLOVIX_NO_UPDATE_CHECK=1, or --no-update-check.</source>
            <translation>Plovixは はじまる とき、あたらしい バージョンが あるか Webサイトに たずねます。おくるのは この プログラムの バージョンの ばんごうだけで、ほかには なにも おくりません。とめるには、Plovix.conf に update_check=false と かくか、PLOVIX_NO_UPDATE_CHECK=1 または --no-update-check を つかいます。</translation>
        </message>
    </context>
    <context>
        <name>tile:back</name>
        <message>
            <source>backward</source>
            <translation>もどる </translation>
        </message>
    </context>
    <context>
        <name>tile:call</name>
        <message>
            <source>call module</source>
            <translation>モジュール</translation>
        </message>
    </context>
    <context>
        <name>tile:clear</name>
        <message>
            <source>clear</source>
            <translation>クリア</translation>
        </message>
    </context>
    <context>
        <name>tile:forever</name>
        <message>
            <source>forever</source>
            <translation>ずっと</translation>
        </message>
    </context>
    <context>
        <name>tile:gomark</name>
        <message>
            <source>return to mark</source>
            <translation>マークにもどる</translation>
        </message>
    </context>
    <context>
        <name>tile:gotomark</name>
        <message>
            <source>return to mark</source>
            <translation>マークにもどる</translation>
        </message>
    </context>
    <context>
        <name>tile:gotostart</name>
        <message>
            <source>go to start</source>
            <translation>スタートにもどる</translation>
        </message>
    </context>
    <context>
        <name>tile:if</name>
        <message>
            <source>if</source>
            <translation>もし</translation>
        </message>
    </context>
    <context>
        <name>tile:if:unit</name>
        <message>
            <source>then</source>
            <translation>ならば</translation>
        </message>
    </context>
    <context>
        <name>tile:left</name>
        <message>
            <source>left</source>
            <translation>ひだりまわり </translation>
        </message>
    </context>
    <context>
        <name>tile:left:unit</name>
        <message>
            <source>degrees</source>
            <translation>ど</translation>
        </message>
    </context>
    <context>
        <name>tile:mark</name>
        <message>
            <source>mark</source>
            <translation>ここをマークする</translation>
        </message>
    </context>
    <context>
        <name>tile:module</name>
        <message>
            <source>module</source>
            <translation>モジュール</translation>
        </message>
    </context>
    <context>
        <name>tile:move</name>
        <message>
            <source>forward</source>
            <translation>すすむ </translation>
        </message>
    </context>
    <context>
        <name>tile:pendown</name>
        <message>
            <source>pen color</source>
            <translation>ペンのいろ</translation>
        </message>
    </context>
    <context>
        <name>tile:penup</name>
        <message>
            <source>pen up</source>
            <translation>ペンをしまう</translation>
        </message>
    </context>
    <context>
        <name>tile:repeat</name>
        <message>
            <source>repeat</source>
            <translation>くりかえし </translation>
        </message>
    </context>
    <context>
        <name>tile:repeat:unit</name>
        <message>
            <source>times</source>
            <translation>かい</translation>
        </message>
    </context>
    <context>
        <name>tile:reset</name>
        <message>
            <source>reset</source>
            <translation>リセット</translation>
        </message>
    </context>
    <context>
        <name>tile:right</name>
        <message>
            <source>right</source>
            <translation>みぎまわり </translation>
        </message>
    </context>
    <context>
        <name>tile:right:unit</name>
        <message>
            <source>degrees</source>
            <translation>ど</translation>
        </message>
    </context>
    <context>
        <name>tile:stamp</name>
        <message>
            <source>stamp</source>
            <translation>スタンプする</translation>
        </message>
    </context>
    <context>
        <name>tile:start</name>
        <message>
            <source>code</source>
            <translation>コード</translation>
        </message>
    </context>
</TS>
