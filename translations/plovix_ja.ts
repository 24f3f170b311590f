<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja" sourcelanguage="en">
    <context>
        <name>web</name>
        <message>
            <source>The latest version is released. Please download from this website.</source>
            <translation>最新版に更新できます。Webサイトからダウンロードしてください。</translation>
        </message>
    </context>
    <context>
        <name>web1</name>
        <message>
            <source>Current version:</source>
            <translation>現在のバージョン:</translation>
        </message>
    </context>
    <context>
        <name>web2</name>
        <message>
            <source>Latest version:</source>
            <translation>最新バージョン:</translation>
        </message>
    </context>
    <context>
        <name>webnew</name>
        <message>
            <source>This is a beta version.</source>
            <translation>正式公開前のベータ版です。</translation>
        </message>
    </context>
    <context>
        <name>webnew1</name>
        <message>
            <source>Beta version:</source>
            <translation>このバージョン:</translation>
        </message>
    </context>
    <context>
        <name>webnew2</name>
        <message>
            <source>Latest version:</source>
            <translation>公開されている最新バージョン:</translation>
        </message>
    </context>
    <context>
        <name>newsheet</name>
        <message>
            <source>New Project</source>
            <translation>新しい作品</translation>
        </message>
    </context>
    <context>
        <name>openfile</name>
        <message>
            <source>Open...</source>
            <translation>ファイルを開く</translation>
        </message>
    </context>
    <context>
        <name>save</name>
        <message>
            <source>Save</source>
            <translation>保存</translation>
        </message>
    </context>
    <context>
        <name>saveas</name>
        <message>
            <source>Save as</source>
            <translation>名前を付けて保存</translation>
        </message>
    </context>
    <context>
        <name>exportDrawing</name>
        <message>
            <source>Export drawing...</source>
            <translation>絵を書き出す...</translation>
        </message>
    </context>
    <context>
        <name>exit</name>
        <message>
            <source>Quit Plovix</source>
            <translation>Plovixを終了</translation>
        </message>
    </context>
    <context>
        <name>exitConf</name>
        <message>
            <source>Quit Plovix?</source>
            <translation>Plovixを終了しますか？</translation>
        </message>
    </context>
    <context>
        <name>aboutPlovix</name>
        <message>
            <source>About Plovix</source>
            <translation>Plovixについて</translation>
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
            <translation>フィードバックを送る</translation>
        </message>
    </context>
    <context>
        <name>openwebsite</name>
        <message>
            <source>Open Website</source>
            <translation>Webサイトを開く</translation>
        </message>
    </context>
    <context>
        <name>aboutSoftware</name>
        <message>
            <source>About Plovix</source>
            <translation>Plovixについて</translation>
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
            <translation>この作品を保存しますか？</translation>
        </message>
    </context>
    <context>
        <name>open</name>
        <message>
            <source>Open</source>
            <translation>開く</translation>
        </message>
    </context>
    <context>
        <name>cantOpen</name>
        <message>
            <source>Cannot open this file.</source>
            <translation>このファイルは開けません</translation>
        </message>
    </context>
    <context>
        <name>cantOpenOld</name>
        <message>
            <source>This file cannot be opened because it uses an old or unsupported format.

Please use a .plvx file saved with the latest version.</source>
            <translation>このファイルは古い形式、または対応していない形式のため開くことができません。

最新バージョンで保存した .plvx ファイルをご利用ください。</translation>
        </message>
    </context>
    <context>
        <name>legacyOpenWarn</name>
        <message>
            <source>This file is in an older format (.plvs).
Opening files from unknown creators may affect your system.

Do you want to open it?
It will be converted and saved in a safer new format (.plvx).</source>
            <translation>このファイルは旧形式（.plvs）です。
作成者が不明なファイルを開くと、コンピュータに影響を与える可能性があります。

開いてもよろしいですか？
より安全な新しい形式（.plvx）に変換して保存されます。</translation>
        </message>
    </context>
    <context>
        <name>cantOpenLegacy</name>
        <message>
            <source>This file could not be opened.
Please make sure it is a trusted older file.</source>
            <translation>このファイルを開けませんでした。
信頼できる旧形式のファイルか確認してください。</translation>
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

Plovixチームが作りました。
こどものためのタートルグラフィックス。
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
            <translation>すべてクリア</translation>
        </message>
    </context>
    <context>
        <name>startAll</name>
        <message>
            <source>Start All</source>
            <translation>すべて実行</translation>
        </message>
    </context>
    <context>
        <name>stopAll</name>
        <message>
            <source>Stop All</source>
            <translation>すべてストップ</translation>
        </message>
    </context>
    <context>
        <name>trashErr1</name>
        <message>
            <source>This turtle is in use.
Please remove the commands first.</source>
            <translation>このタートルは使用中です。
まず命令のブロックを削除してください。</translation>
        </message>
    </context>
    <context>
        <name>trashErr2</name>
        <message>
            <source>This code block is in use.
Please remove the commands first.</source>
            <translation>このコードは使用中です。
まず命令のブロックを削除してください。</translation>
        </message>
    </context>
    <context>
        <name>moduleErr1</name>
        <message>
            <source>This module does not have any commands.</source>
            <translation>「モジュール」に命令がありません。</translation>
        </message>
    </context>
    <context>
        <name>moduleErr2</name>
        <message>
            <source>This module is in use.
Please remove the &quot;call module&quot; first.</source>
            <translation>このモジュールは使用中です。
まず「モジュールをつかう」ブロックを削除してください。</translation>
        </message>
    </context>
    <context>
        <name>repeatErr1</name>
        <message>
            <source>&quot;Repeat&quot; does not have any commands.</source>
            <translation>「くりかえし」に命令がありません。</translation>
        </message>
    </context>
    <context>
        <name>ifErr1</name>
        <message>
            <source>&quot;If&quot; does not have any commands.</source>
            <translation>「もし」に命令がありません。</translation>
        </message>
    </context>
    <context>
        <name>turtleErr1</name>
        <message>
            <source>Up to 5 Turtles can be used.</source>
            <translation>ステージでつかえるタートルは５匹までです。</translation>
        </message>
    </context>
    <context>
        <name>turtleErr2</name>
        <message>
            <source>Please put turtle on the stage. </source>
            <translation>タートルはステージにおいてください。</translation>
        </message>
    </context>
    <context>
        <name>paraErr1</name>
        <message>
            <source>This parameter cannot be used here.</source>
            <translation>ここではつかえないパラメータです。</translation>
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
            <translation>日本語</translation>
        </message>
    </context>
    <context>
        <name>languageMenu</name>
        <message>
            <source>Language</source>
            <translation>言語</translation>
        </message>
    </context>
    <context>
        <name>callErr1</name>
        <message>
            <source>Too many modules are running inside each other.
Does a module use itself without end?</source>
            <translation>モジュールの中でモジュールをつかいすぎています。
「モジュール」が自分をずっとつかっていませんか？</translation>
        </message>
    </context>
    <context>
        <name>imageErr1</name>
        <message>
            <source>Could not save the picture.</source>
            <translation>画像を保存できませんでした。</translation>
        </message>
    </context>
    <context>
        <name>saveErr1</name>
        <message>
            <source>Could not save the file.</source>
            <translation>ファイルを保存できませんでした。</translation>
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
            <translation>より小さい</translation>
        </message>
    </context>
    <context>
        <name>keyGreater</name>
        <message>
            <source>greater than</source>
            <translation>より大きい</translation>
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
            <translation>ほかの変数</translation>
        </message>
    </context>
    <context>
        <name>keyVariable</name>
        <message>
            <source>variable %1</source>
            <translation>変数 %1</translation>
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
            <translation>Plovixのファイル</translation>
        </message>
    </context>
    <context>
        <name>typeAll</name>
        <message>
            <source>All Files</source>
            <translation>すべてのファイル</translation>
        </message>
    </context>
    <context>
        <name>typePngLarge</name>
        <message>
            <source>PNG (4 × size)</source>
            <translation>PNG（4倍の大きさ）</translation>
        </message>
    </context>
    <context>
        <name>cantOpenDamaged</name>
        <message>
            <source>This file is damaged or is not a Plovix project.
If you have another copy of your work, open that one.</source>
            <translation>このファイルはこわれているか、Plovixの作品ではありません。
ほかに作品のコピーがあれば、そちらを開いてください。</translation>
        </message>
    </context>
    <context>
        <name>cantOpenRead</name>
        <message>
            <source>Plovix cannot read this file.
It may have been moved, or you may not be allowed to open it.</source>
            <translation>このファイルを読みこめません。
ファイルが動かされたか、開くことがゆるされていないかもしれません。</translation>
        </message>
    </context>
    <context>
        <name>cantOpenLarge</name>
        <message>
            <source>This file is far too large to be a Plovix project.</source>
            <translation>このファイルは大きすぎます。Plovixの作品ではありません。</translation>
        </message>
    </context>
    <context>
        <name>exportTitle</name>
        <message>
            <source>Export drawing</source>
            <translation>絵を書き出す</translation>
        </message>
    </context>
    <context>
        <name>openRecent</name>
        <message>
            <source>Open Recent</source>
            <translation>最近の作品</translation>
        </message>
    </context>
    <context>
        <name>clearRecent</name>
        <message>
            <source>Clear list</source>
            <translation>リストを消す</translation>
        </message>
    </context>
    <context>
        <name>missing</name>
        <message>
            <source>(missing)</source>
            <translation>（見つかりません）</translation>
        </message>
    </context>
    <context>
        <name>restore</name>
        <message>
            <source>Restore</source>
            <translation>作品をもどす</translation>
        </message>
    </context>
    <context>
        <name>restoreConf</name>
        <message>
            <source>Plovix closed before this work was saved. Restore it?</source>
            <translation>Plovixは、この作品を保存する前に終わってしまいました。もどしますか？</translation>
        </message>
    </context>
    <context>
        <name>unsavedProject</name>
        <message>
            <source>an unsaved project</source>
            <translation>保存していない作品</translation>
        </message>
    </context>
    <context>
        <name>restoreErr1</name>
        <message>
            <source>A recovery copy could not be read. It is kept in:</source>
            <translation>もどせない作品がありました。ここにのこしてあります:</translation>
        </message>
    </context>
    <context>
        <name>restoreErr2</name>
        <message>
            <source>Plovix stopped while it was restoring this work. It is kept in:</source>
            <translation>この作品をもどすとちゅうでPlovixが止まってしまいました。ここにのこしてあります:</translation>
        </message>
    </context>
    <context>
        <name>recoveryTitle</name>
        <message>
            <source>Recovery copies</source>
            <translation>作品のひかえ</translation>
        </message>
    </context>
    <context>
        <name>recoveryErr1</name>
        <message>
            <source>Plovix cannot keep a recovery copy of this work, so it could be lost if Plovix stops.
Please save your work often.</source>
            <translation>Plovixはこの作品のひかえをのこせません。Plovixが止まると、作品がなくなるかもしれません。
こまめに保存してください。</translation>
        </message>
    </context>
    <context>
        <name>edit</name>
        <message>
            <source>Edit</source>
            <translation>編集</translation>
        </message>
    </context>
    <context>
        <name>undo</name>
        <message>
            <source>Undo</source>
            <translation>元に戻す</translation>
        </message>
    </context>
    <context>
        <name>redo</name>
        <message>
            <source>Redo</source>
            <translation>やり直す</translation>
        </message>
    </context>
    <context>
        <name>undoStep</name>
        <message>
            <source>Undo: %1</source>
            <translation>元に戻す：%1</translation>
        </message>
    </context>
    <context>
        <name>redoStep</name>
        <message>
            <source>Redo: %1</source>
            <translation>やり直す：%1</translation>
        </message>
    </context>
    <context>
        <name>stepDrop</name>
        <message>
            <source>drop %1</source>
            <translation>%1をおく</translation>
        </message>
    </context>
    <context>
        <name>stepMove</name>
        <message>
            <source>move %1</source>
            <translation>%1をうごかす</translation>
        </message>
    </context>
    <context>
        <name>stepTrash</name>
        <message>
            <source>throw away %1</source>
            <translation>%1をすてる</translation>
        </message>
    </context>
    <context>
        <name>stepChange</name>
        <message>
            <source>change %1</source>
            <translation>%1をかえる</translation>
        </message>
    </context>
    <context>
        <name>stepAddParameter</name>
        <message>
            <source>add a parameter</source>
            <translation>パラメータをふやす</translation>
        </message>
    </context>
    <context>
        <name>stepRemoveParameter</name>
        <message>
            <source>remove a parameter</source>
            <translation>パラメータをへらす</translation>
        </message>
    </context>
    <context>
        <name>stepNewTurtle</name>
        <message>
            <source>new turtle</source>
            <translation>タートルをだす</translation>
        </message>
    </context>
    <context>
        <name>stepMoveTurtle</name>
        <message>
            <source>move turtle</source>
            <translation>タートルをうごかす</translation>
        </message>
    </context>
    <context>
        <name>stepTrashTurtle</name>
        <message>
            <source>throw away turtle</source>
            <translation>タートルをすてる</translation>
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
            <translation>実行</translation>
        </message>
    </context>
    <context>
        <name>pause</name>
        <message>
            <source>Pause</source>
            <translation>一時停止</translation>
        </message>
    </context>
    <context>
        <name>resume</name>
        <message>
            <source>Resume</source>
            <translation>再開</translation>
        </message>
    </context>
    <context>
        <name>speed</name>
        <message>
            <source>Speed</source>
            <translation>速さ</translation>
        </message>
    </context>
    <context>
        <name>speedFastest</name>
        <message>
            <source>Fastest</source>
            <translation>いちばん速い</translation>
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
            <translation>いちばんゆっくり</translation>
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
            <translation>四角形</translation>
        </message>
    </context>
    <context>
        <name>exampleStar</name>
        <message>
            <source>A star</source>
            <translation>星</translation>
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
            <translation>モジュールの花</translation>
        </message>
    </context>
    <context>
        <name>exampleIf</name>
        <message>
            <source>An if in a repeat</source>
            <translation>くりかえしの中のもし</translation>
        </message>
    </context>
    <context>
        <name>exampleStamps</name>
        <message>
            <source>Stamps in colours</source>
            <translation>いろいろな色のスタンプ</translation>
        </message>
    </context>
    <context>
        <name>exampleThree</name>
        <message>
            <source>Three turtles</source>
            <translation>3匹のタートル</translation>
        </message>
    </context>
    <context>
        <name>exampleTree</name>
        <message>
            <source>A tree that grows itself</source>
            <translation>自分をつかって育つ木</translation>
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
            <translation>プロジェクトを保存します</translation>
        </message>
    </context>
    <context>
        <name>tipScreenshot</name>
        <message>
            <source>Save a picture of the stage</source>
            <translation>ステージの画像を保存します</translation>
        </message>
    </context>
    <context>
        <name>tipScript</name>
        <message>
            <source>Hide or show the palette and the tiles</source>
            <translation>パレットとタイルをかくす・出す</translation>
        </message>
    </context>
    <context>
        <name>tipPara</name>
        <message>
            <source>Show or hide the loop variables, the parameters and the if tile</source>
            <translation>ループ変数、パラメータ、もしのタイルを出す・かくす</translation>
        </message>
    </context>
    <context>
        <name>tipGrid</name>
        <message>
            <source>Show or hide the grid</source>
            <translation>グリッドを出す・かくす</translation>
        </message>
    </context>
    <context>
        <name>tipClearAll</name>
        <message>
            <source>Clear every turtle's drawing</source>
            <translation>すべてのタートルの絵を消します</translation>
        </message>
    </context>
    <context>
        <name>tipStartAll</name>
        <message>
            <source>Start every turtle, or stop them all</source>
            <translation>すべてのタートルを実行、またはすべてストップします</translation>
        </message>
    </context>
    <context>
        <name>tipLanguage</name>
        <message>
            <source>Switch the language</source>
            <translation>ことばをかえます</translation>
        </message>
    </context>
    <context>
        <name>tipHelp</name>
        <message>
            <source>Open Plovix Help (F1)</source>
            <translation>Plovixヘルプを開きます（F1）</translation>
        </message>
    </context>
    <context>
        <name>tipStartTurtle</name>
        <message>
            <source>Start this turtle, or stop it</source>
            <translation>このタートルを実行、またはストップします</translation>
        </message>
    </context>
    <context>
        <name>tipStep</name>
        <message>
            <source>One step of this turtle</source>
            <translation>このタートルを1ステップだけ動かします</translation>
        </message>
    </context>
    <context>
        <name>tipClearTurtle</name>
        <message>
            <source>Clear this turtle's drawing</source>
            <translation>このタートルの絵を消します</translation>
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
            <translation>タートル %1 のコード</translation>
        </message>
    </context>
    <context>
        <name>spokenLoop</name>
        <message>
            <source>%1, loop variable %2</source>
            <translation>%1、ループ変数 %2</translation>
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
            <translation>無題</translation>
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
            <translation>プログラムにつながっていないタイル</translation>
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
            <translation>このコンピューターには、つかえるプリンターがありません。つぎの画面で、PDFファイルとして保存することはできます。</translation>
        </message>
    </context>
    <context>
        <name>exportPdf</name>
        <message>
            <source>Export as PDF...</source>
            <translation>PDFに書き出す...</translation>
        </message>
    </context>
    <context>
        <name>printMenu</name>
        <message>
            <source>Print...</source>
            <translation>印刷...</translation>
        </message>
    </context>
    <context>
        <name>printPreview</name>
        <message>
            <source>Print Preview...</source>
            <translation>印刷プレビュー...</translation>
        </message>
    </context>
    <context>
        <name>exportPdfTitle</name>
        <message>
            <source>Export as PDF</source>
            <translation>PDFに書き出す</translation>
        </message>
    </context>
    <context>
        <name>printTitle</name>
        <message>
            <source>Print</source>
            <translation>印刷</translation>
        </message>
    </context>
    <context>
        <name>previewTitle</name>
        <message>
            <source>Print Preview</source>
            <translation>印刷プレビュー</translation>
        </message>
    </context>
    <context>
        <name>paperDrawing</name>
        <message>
            <source>The drawing</source>
            <translation>絵</translation>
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
            <translation>絵とプログラム</translation>
        </message>
    </context>
    <context>
        <name>paperCropped</name>
        <message>
            <source>The drawing as large as it fits</source>
            <translation>絵をいっぱいに大きく</translation>
        </message>
    </context>
    <context>
        <name>paperStage</name>
        <message>
            <source>The whole stage</source>
            <translation>ステージ全体</translation>
        </message>
    </context>
    <context>
        <name>pdfErr1</name>
        <message>
            <source>Could not save the PDF.</source>
            <translation>PDFを保存できませんでした。</translation>
        </message>
    </context>
    <context>
        <name>exportGif</name>
        <message>
            <source>Export Animation...</source>
            <translation>アニメーションを書き出す...</translation>
        </message>
    </context>
    <context>
        <name>gifTitle</name>
        <message>
            <source>Export Animation</source>
            <translation>アニメーションを書き出す</translation>
        </message>
    </context>
    <context>
        <name>filmFull</name>
        <message>
            <source>Full size</source>
            <translation>そのままの大きさ</translation>
        </message>
    </context>
    <context>
        <name>filmHalf</name>
        <message>
            <source>Half size</source>
            <translation>半分の大きさ</translation>
        </message>
    </context>
    <context>
        <name>filmWatched</name>
        <message>
            <source>A picture for every step, as at Slow</source>
            <translation>1歩ごとに1まい（「ゆっくり」のように）</translation>
        </message>
    </context>
    <context>
        <name>filmNormal</name>
        <message>
            <source>The run at Normal speed</source>
            <translation>「ふつう」の速さで</translation>
        </message>
    </context>
    <context>
        <name>gifMaking</name>
        <message>
            <source>Making the animation...</source>
            <translation>アニメーションを作っています...</translation>
        </message>
    </context>
    <context>
        <name>gifCut</name>
        <message>
            <source>The program did not end, so the animation stops after %1 pictures.</source>
            <translation>プログラムが終わらなかったので、アニメーションは%1まいで止めました。</translation>
        </message>
    </context>
    <context>
        <name>gifErr1</name>
        <message>
            <source>Could not save the animation.</source>
            <translation>アニメーションを保存できませんでした。</translation>
        </message>
    </context>
    <context>
        <name>handin</name>
        <message>
            <source>Hand In...</source>
            <translation>提出する...</translation>
        </message>
    </context>
    <context>
        <name>handinRename</name>
        <message>
            <source>Change My Name...</source>
            <translation>名前をかえる...</translation>
        </message>
    </context>
    <context>
        <name>handinTitle</name>
        <message>
            <source>Hand In</source>
            <translation>提出する</translation>
        </message>
    </context>
    <context>
        <name>handinName</name>
        <message>
            <source>Your name, as your teacher will see it:</source>
            <translation>先生に見せる名前を書いてください：</translation>
        </message>
    </context>
    <context>
        <name>handinDone</name>
        <message>
            <source>Your work was handed in:
%1</source>
            <translation>作品を提出しました：
%1</translation>
        </message>
    </context>
    <context>
        <name>handinErr1</name>
        <message>
            <source>Could not hand in your work. Your project is still here: ask your teacher.</source>
            <translation>提出できませんでした。作品はここにのこっています。先生にきいてください。</translation>
        </message>
    </context>
    <context>
        <name>present</name>
        <message>
            <source>Present</source>
            <translation>発表する</translation>
        </message>
    </context>
    <context>
        <name>lessonPalette</name>
        <message>
            <source>Palette for This Lesson...</source>
            <translation>この授業のパレット...</translation>
        </message>
    </context>
    <context>
        <name>lessonTitle</name>
        <message>
            <source>Palette for This Lesson</source>
            <translation>この授業のパレット</translation>
        </message>
    </context>
    <context>
        <name>spokenSample</name>
        <message>
            <source>new %1 turtle</source>
            <translation>あたらしい%1のタートル</translation>
        </message>
    </context>
    <context>
        <name>spokenInside</name>
        <message>
            <source>inside of %1</source>
            <translation>%1の中</translation>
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
            <translation>%1度のむき</translation>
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
            <translation>パレット：Enterでプログラムにつけたします</translation>
        </message>
    </context>
    <context>
        <name>placeProgram</name>
        <message>
            <source>in the program of turtle %1</source>
            <translation>タートル %1 のプログラム</translation>
        </message>
    </context>
    <context>
        <name>placeModule</name>
        <message>
            <source>in module %1</source>
            <translation>モジュール %1 の中</translation>
        </message>
    </context>
    <context>
        <name>placeFree</name>
        <message>
            <source>not joined to a program</source>
            <translation>どのプログラムにもつながっていません</translation>
        </message>
    </context>
    <context>
        <name>placeBox</name>
        <message>
            <source>inside %1</source>
            <translation>%1の中</translation>
        </message>
    </context>
    <context>
        <name>placeRunning</name>
        <message>
            <source>running</source>
            <translation>実行中</translation>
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
            <translation>Tab：パレットとプログラム。矢印：プログラムの中をうごく。Enter：つけたす、ひらく、実行。Delete：すてる。</translation>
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
            <translation>数字のパッド</translation>
        </message>
    </context>
    <context>
        <name>padNumIf</name>
        <message>
            <source>Condition pad</source>
            <translation>条件のパッド</translation>
        </message>
    </context>
    <context>
        <name>padColor</name>
        <message>
            <source>Colour pad</source>
            <translation>色のパッド</translation>
        </message>
    </context>
    <context>
        <name>padModule</name>
        <message>
            <source>Module pad</source>
            <translation>モジュールのパッド</translation>
        </message>
    </context>
    <context>
        <name>padHelp</name>
        <message>
            <source>Type digits and + - * / &lt; &gt; =, Backspace, C. Enter: OK. Escape: close.</source>
            <translation>数字と + - * / &lt; &gt; =、Backspace、C をうてます。Enter：OK。Escape：とじる。</translation>
        </message>
    </context>
    <context>
        <name>padListHelp</name>
        <message>
            <source>Arrows: choose. Enter: OK. Escape: close.</source>
            <translation>矢印：えらぶ。Enter：OK。Escape：とじる。</translation>
        </message>
    </context>
    <context>
        <name>view</name>
        <message>
            <source>View</source>
            <translation>表示</translation>
        </message>
    </context>
    <context>
        <name>zoomIn</name>
        <message>
            <source>Zoom in</source>
            <translation>拡大</translation>
        </message>
    </context>
    <context>
        <name>zoomOut</name>
        <message>
            <source>Zoom out</source>
            <translation>縮小</translation>
        </message>
    </context>
    <context>
        <name>zoomActual</name>
        <message>
            <source>Actual size</source>
            <translation>実際のサイズ</translation>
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
            <translation>Plovixは起動のとき、新しいバージョンがあるかWebサイトにたずねます。送るのはこのプログラムのバージョン番号だけで、ほかには何も送りません。止めるには、Plovix.conf に update_check=false と書くか、PLOVIX_NO_UPDATE_CHECK=1 または --no-update-check をつかいます。</translation>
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
            <translation>度</translation>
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
            <translation>回</translation>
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
            <translation>度</translation>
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
